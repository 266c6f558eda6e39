// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/display_check.h"

#include <QStringList>

#include "system/process_environment.h"

namespace {

// A prefix test, because Qt has several Wayland platform names, such as wayland-egl.
bool IsWayland(const QString& platform) {
    return platform.startsWith(QLatin1String("wayland"));
}

bool IsX11(const QString& platform) {
    return platform == QLatin1String("xcb");
}

} // namespace

// Goes through the candidate platforms and returns an empty text at the first one that may work. A
// reason is built only when each of them lacks its display.
QString MissingDisplayReason(const QString& qpaPlatform, const QString& display,
                             const QString& waylandDisplay) {
    // Qt tries the platforms of a list in turn; "xcb:option" carries options.
    QStringList platforms;
    const QStringList listed = qpaPlatform.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& entry : listed) {
        const QString name = entry.section(QLatin1Char(':'), 0, 0).trimmed();
        if (!name.isEmpty())
            platforms.append(name);
    }
    // Remembers whether the user named a platform, since the list is filled with the defaults next
    // and the message depends on it.
    const bool chosen = !platforms.isEmpty();
    if (!chosen)
        platforms = {QStringLiteral("wayland"), QStringLiteral("xcb")};

    bool needsX11 = false;
    bool needsWayland = false;
    for (const QString& platform : std::as_const(platforms)) {
        if (IsX11(platform)) {
            if (!display.isEmpty())
                return QString();
            needsX11 = true;
        } else if (IsWayland(platform)) {
            if (!waylandDisplay.isEmpty())
                return QString();
            needsWayland = true;
        } else {
            // A platform such as offscreen needs neither display, so "xcb;offscreen" passes even
            // when DISPLAY is empty.
            return QString();
        }
    }

    // The list is never empty and each platform that did not return has set a flag, so at least
    // one flag is true here. The last branch therefore means Wayland alone.
    const QString empty = needsX11 && needsWayland
                              ? QStringLiteral("DISPLAY and WAYLAND_DISPLAY are empty")
                          : needsX11 ? QStringLiteral("DISPLAY is empty")
                                     : QStringLiteral("WAYLAND_DISPLAY is empty");
    if (chosen)
        return QStringLiteral("no display for QT_QPA_PLATFORM=%1 (%2)").arg(qpaPlatform, empty);
    return QStringLiteral("no display (%1); start it on a virtual one with: xvfb-run -a tallyport")
        .arg(empty);
}

QString MissingDisplayReason() {
    return MissingDisplayReason(EnvironmentValue("QT_QPA_PLATFORM"), EnvironmentValue("DISPLAY"),
                                EnvironmentValue("WAYLAND_DISPLAY"));
}
