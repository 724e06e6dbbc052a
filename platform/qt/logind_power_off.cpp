/*
 * Makes one blocking D-Bus call to logind's manager object; true means that the call was answered
 * without an error, not that the computer is already off.
 */
#include "platform/qt/logind_power_off.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>

namespace platform {

bool LogindPowerOff() {
  QDBusConnection bus = QDBusConnection::systemBus();
  if (!bus.isConnected()) return false;
  QDBusInterface manager("org.freedesktop.login1", "/org/freedesktop/login1",
                         "org.freedesktop.login1.Manager", bus);
  if (!manager.isValid()) return false;
  QDBusReply<void> reply = manager.call("PowerOff", true);
  return reply.isValid();
}

}  // namespace platform
