// stavorin-help FILE N: shows topic N of the help file FILE.

#include "help_launcher.h"
#include "help_viewer.h"

#include <QApplication>
#include <QStringList>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

namespace {

// On a bare X server the focus of a closed window falls to the root window: hand it to
// the window that started the viewer, as a window manager would.
void ReturnFocus(xcb_window_t owner) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || owner == 0) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_intern_atom_reply_t* check = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, 24, "_NET_SUPPORTING_WM_CHECK"), nullptr);
    bool managed = false;
    if (check != nullptr && check->atom != XCB_ATOM_NONE) {
        xcb_get_property_reply_t* wm = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, root, check->atom, XCB_ATOM_WINDOW, 0, 1),
            nullptr);
        managed = wm != nullptr && xcb_get_property_value_length(wm) > 0;
        std::free(wm);
    }
    std::free(check);
    if (!managed) {
        // A window that is gone or unmapped refuses the focus; the error is harmless.
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, owner, XCB_CURRENT_TIME);
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("stavorin-help"));
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2 || arguments.size() > 3) {
        std::fputs("usage: stavorin-help FILE [N]\n", stderr);
        return 2;
    }
    const auto owner =
        static_cast<xcb_window_t>(qEnvironmentVariableIntValue(HelpLauncher::OwnerVariable));
    HelpViewer viewer(arguments.at(1),
                      arguments.size() == 3 ? arguments.at(2) : QStringLiteral("1"));
    viewer.show();
    const int status = QApplication::exec();
    ReturnFocus(owner);
    return status;
}
