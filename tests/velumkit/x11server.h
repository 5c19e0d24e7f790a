// What the X server and its window manager hold about the program's windows, asked on the program's own X
// connection, so the answers come in order with the program's own requests and events.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QRect>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

#include "widgettesting.h"

class X11Server : public QAbstractNativeEventFilter {
public:
    X11Server()
    {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11)
            return;
        m_connection = x11->connection();
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_activeWindow = atom("_NET_ACTIVE_WINDOW");
        m_requestFrameExtents = atom("_NET_REQUEST_FRAME_EXTENTS");
        m_frameExtents = atom("_NET_FRAME_EXTENTS");
        m_marker = atom("_TK_TEST_MARKER");
        // Never mapped: the window manager answers frame-extent requests for it without managing it.
        m_probe = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_probe, m_root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_flush(m_connection);
        qGuiApp->installNativeEventFilter(this);
    }
    ~X11Server() override
    {
        if (!m_connection)
            return;
        qGuiApp->removeNativeEventFilter(this);
        xcb_destroy_window(m_connection, m_probe);
        xcb_flush(m_connection);
    }
    X11Server(const X11Server&) = delete;
    X11Server& operator=(const X11Server&) = delete;

    bool available() const { return m_connection != nullptr; }

    // The window's inside in root coordinates as the X server has it now; empty when the window is gone.
    QRect geometry(WId window) const
    {
        const auto id = static_cast<xcb_window_t>(window);
        const auto sizeCookie = xcb_get_geometry(m_connection, id);
        const auto originCookie = xcb_translate_coordinates(m_connection, id, m_root, 0, 0);
        const Reply<xcb_get_geometry_reply_t> size(xcb_get_geometry_reply(m_connection, sizeCookie, nullptr));
        const Reply<xcb_translate_coordinates_reply_t> origin(
            xcb_translate_coordinates_reply(m_connection, originCookie, nullptr));
        if (!size || !origin)
            return QRect();
        return QRect(origin->dst_x, origin->dst_y, size->width, size->height);
    }

    WId inputFocus() const
    {
        const Reply<xcb_get_input_focus_reply_t> focus(
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        return focus ? focus->focus : XCB_NONE;
    }

    // The window the window manager announces as active.
    WId activeWindow() const
    {
        const Reply<xcb_get_property_reply_t> active(xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, m_root, m_activeWindow, XCB_ATOM_WINDOW, 0, 1), nullptr));
        if (!active || xcb_get_property_value_length(active.get()) < int(sizeof(xcb_window_t)))
            return XCB_NONE;
        return *static_cast<const xcb_window_t*>(xcb_get_property_value(active.get()));
    }

    // The window manager handles its events in order: once it has answered a frame-extents request sent now, it
    // has handled every event the X server sent it before (a focus change, a pointer handed over, new key grabs).
    bool windowManagerCaughtUp(int timeoutMs)
    {
        xcb_delete_property(m_connection, m_probe, m_frameExtents);
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = m_probe;
        request.type = m_requestFrameExtents;
        xcb_send_event(m_connection, 0, m_root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&request));
        xcb_flush(m_connection);
        return WidgetTesting::waitUntil([&] { return hasFrameExtents(); }, timeoutMs);
    }

    // The X server queues an event sent now behind every event it sent the program before: once the program has
    // dispatched it, it has handled them all (every move and resize of its windows among them).
    bool programCaughtUp(int timeoutMs)
    {
        const quint32 marker = ++m_markersSent;
        xcb_client_message_event_t note{};
        note.response_type = XCB_CLIENT_MESSAGE;
        note.format = 32;
        note.window = m_probe;
        note.type = m_marker;
        note.data.data32[0] = marker;
        // No event mask: the event goes to the probe's creator, this program.
        xcb_send_event(m_connection, 0, m_probe, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&note));
        xcb_flush(m_connection);
        return WidgetTesting::waitUntil([&] { return m_markersSeen >= marker; }, timeoutMs);
    }

    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override
    {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & ~0x80) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* note = static_cast<const xcb_client_message_event_t*>(message);
        if (note->window != m_probe || note->type != m_marker)
            return false;
        m_markersSeen = note->data.data32[0];
        return true;
    }

private:
    struct FreeReply {
        void operator()(void* reply) const { std::free(reply); }
    };
    template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

    xcb_atom_t atom(const char* name) const
    {
        const Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, std::strlen(name), name), nullptr));
        return reply ? reply->atom : XCB_ATOM_NONE;
    }

    bool hasFrameExtents() const
    {
        const Reply<xcb_get_property_reply_t> extents(xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, m_probe, m_frameExtents, XCB_ATOM_CARDINAL, 0, 4),
            nullptr));
        return extents && xcb_get_property_value_length(extents.get()) > 0;
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
    xcb_window_t m_probe = XCB_NONE;
    xcb_atom_t m_activeWindow = XCB_ATOM_NONE;
    xcb_atom_t m_requestFrameExtents = XCB_ATOM_NONE;
    xcb_atom_t m_frameExtents = XCB_ATOM_NONE;
    xcb_atom_t m_marker = XCB_ATOM_NONE;
    quint32 m_markersSent = 0;
    quint32 m_markersSeen = 0;
};
