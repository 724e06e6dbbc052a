#pragma once

#include <QApplication>
#include <filesystem>
#include <memory>

#include "browser/pages/ui/qt_page_frame.h"
#include "browser/shell/support/model_fakes.h"
#include "browser/shell/ui/tform1.h"

namespace vorlane::testing_fakes {

// The main window over a model of fakes, as the program builds them: the model's page windows
// are fake frames (no web engine), the window's own frame factory only lends it its area.
struct FormUnderTest {
  FormUnderTest(ModelFakes& fakes, const std::filesystem::path& home)
      : fakes(fakes),
        model(fakes.Services(home)),
        frames(nullptr),
        form(std::make_unique<TForm1>(model, frames, fakes.engine)) {
    fakes.frames.registry = &model.Pages();
  }
  ~FormUnderTest() {
    form.reset();
    fakes.frames.registry = nullptr;
  }
  // Creation, then the first show.
  void Start() {
    model.FormCreate();
    form->show();
    QApplication::processEvents();
  }
  // Closes and destroys the window as the program's end does.
  void Quit() {
    form->close();
    form.reset();
  }

  ModelFakes& fakes;
  VorlaneModel model;
  QtPageFrameFactory frames;
  std::unique_ptr<TForm1> form;
};

}  // namespace vorlane::testing_fakes
