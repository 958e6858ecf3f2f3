// stavorin-help [--over=WxH+X+Y] FILE [N]: shows topic N of the help file FILE, centred
// over the given rectangle (the game's window). One viewer serves a help file: started
// again, it hands the topic to the open viewer, which comes to the front with it.

#include "help_channel.h"
#include "help_launcher.h"
#include "help_viewer.h"
#include "toolkit_texts.h"

#include <QApplication>
#include <QRect>
#include <QStringList>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

namespace {

// On a bare X server, gives window the keyboard focus now, as a window manager would: the
// focus of a closed window falls to the root window, and the toolkit's own request for it
// carries the time of the viewer's last event, which the server refuses once another
// window has taken the focus since.
void GiveFocus(xcb_window_t window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || window == 0) {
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
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("stavorin-help"));
    // The browser's menu (copy, select all) in Russian, like the help itself.
    UseRussianToolkitTexts(app);
    QStringList arguments = QApplication::arguments().mid(1);
    QRect over;
    if (!arguments.isEmpty() && arguments.front().startsWith(QStringLiteral("--over="))) {
        over = HelpLauncher::ParseOver(arguments.takeFirst().mid(7));
    }
    if (arguments.isEmpty() || arguments.size() > 2 ||
        arguments.front().startsWith(QLatin1Char('-'))) {
        std::fputs("usage: stavorin-help [--over=WxH+X+Y] FILE [N]\n", stderr);
        return 2;
    }
    const QString file = arguments.at(0);
    HelpChannel::Request request{
        arguments.size() == 2 ? arguments.at(1) : QStringLiteral("1"),
        static_cast<quint32>(qEnvironmentVariableIntValue(HelpLauncher::OwnerVariable))};

    HelpChannel channel(HelpChannel::NameFor(file));
    if (!channel.Serve() && HelpChannel::HandOver(channel.Name(), request)) {
        return 0; // the open viewer shows the topic
    }
    xcb_window_t owner = request.Owner;
    HelpViewer viewer(file, request.Topic);
    QObject::connect(&channel, &HelpChannel::Asked, &viewer,
                     [&viewer, &owner](const HelpChannel::Request& asked) {
                         viewer.ShowTopicText(asked.Topic);
                         if (asked.Owner != 0) {
                             owner = asked.Owner;
                         }
                         viewer.Present();
                         GiveFocus(static_cast<xcb_window_t>(viewer.winId()));
                     });
    viewer.PlaceOver(over);
    viewer.show();
    const int status = QApplication::exec();
    // Back to the window that started the viewer last.
    GiveFocus(owner);
    return status;
}
