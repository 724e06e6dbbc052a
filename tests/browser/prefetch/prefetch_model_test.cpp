#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "browser/prefetch/support/fake_wall_clock.h"
#include "browser/shell/support/model_fakes.h"
#include "common/file_io.h"
#include "platform/fake/fake_http_client.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

using testing_fakes::HeadlessVorlane;
using testing_fakes::ModelFakes;

// The main window starts its prefetch threads with its settings when it is created and stops
// them with its other workers when it is destroyed; the rows below the Top list's selected row
// reach them.
TEST(PrefetchModelTest, TheWindowStartsItsThreadsAndTheTopListFeedsThem) {
  struct Case {
    const char* setup;
    bool attach;
    std::size_t threads;
  };
  for (const Case c : {Case{"Saki_ok_bo=1\r\nSaki_th=1\r\n", true, 2},
                       Case{"Saki_ok_bo=0\r\nSaki_th=1\r\n", true, 0},
                       Case{"Saki_ok_bo=1\r\nSaki_th=1\r\n", false, 0}}) {
    SCOPED_TRACE(c.setup);
    testing_support::TempDir home;
    ASSERT_TRUE(
        common::WriteFileAtomic(home / "Vn_set1.ini", std::string("[Setup]\r\n") + c.setup));
    testing::FakeWallClock clock;
    auto store = std::make_shared<PageStore>(home / "Cache" / "pages", clock);
    auto script = std::make_shared<platform::FakeHttpScript>();
    script->Serve("http://h/b.html", "<html>b</html>");
    ModelFakes fakes;
    {
      HeadlessVorlane vorlane(fakes, home.path());
      if (c.attach) {
        vorlane.model.AttachPrefetch(
            {store, std::make_shared<platform::FakeHttpClientFactory>(script)});
      }
      vorlane.Start();
      EXPECT_EQ(vorlane.model.PrefetchTasks().Size(), c.threads);
      vorlane.model.TopFill().BeginList();
      vorlane.model.TopFill().AddRow({.Url = "http://h/a.html"});
      vorlane.model.TopFill().AddRow({.Url = "http://h/b.html"});
      vorlane.model.TopFill().EndList();  // the row below the selected first one waits
      if (c.threads > 0) {
        // The threads take the row on the UI thread.
        ASSERT_TRUE(fakes.ui.WaitForPending(std::chrono::seconds(10)));
        while (!store->LookUp("http://h/b.html")) {
          ASSERT_TRUE(fakes.ui.WaitForPending(std::chrono::seconds(10)));
          fakes.ui.RunPending();
        }
      } else {
        fakes.ui.RunPending();
        EXPECT_EQ(vorlane.model.Lists().prefetch_queue.Size(), 1u);  // filled, never read
      }
      EXPECT_TRUE(vorlane.model.FormDestroy().empty());  // every thread ended in time
    }
  }
}

}  // namespace
}  // namespace vorlane
