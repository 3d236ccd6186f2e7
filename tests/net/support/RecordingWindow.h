#pragma once
// Stands in for the main window: records every endpoint event it is sent, with
// copies of what the event carried, and runs an optional hook inside the call.

#include "net/EndpointEvents.h"
#include "net/PeerClosedEvent.h"
#include "net/PeerEntry.h"
#include "platform/window/Window.h"

#include <functional>
#include <string>
#include <vector>

struct RecordedEvent {
    UINT message;
    WPARAM code;
    std::string text;       // the data's text, the entry's or the closed peer's name
    std::string line;       // the closed line of a server closed event
    bool bNullText = false; // a client event that carried no text
};

class CRecordingWindow : public CWnd {
public:
    CRecordingWindow() { CreateHandle(); }

    std::vector<RecordedEvent> events;
    std::function<void(const RecordedEvent&)> onEvent;

    std::size_t Count(WPARAM code) const {
        std::size_t n = 0;
        for (const RecordedEvent& e : events)
            n += e.code == code;
        return n;
    }

    LRESULT WindowProc(UINT message, WPARAM code, LPARAM payload) override {
        RecordedEvent e{message, code, "", ""};
        if (message == WM_SERVER_EVENT && code == EVENT_CONNECTED) {
            e.text = reinterpret_cast<const CPeerEntry*>(payload)->m_strName.GetString();
        } else if (message == WM_SERVER_EVENT && code == EVENT_CLOSED) {
            const auto* closed = reinterpret_cast<const CPeerClosedEvent*>(payload);
            e.text = closed->m_strName.GetString();
            e.line = closed->m_strLine.GetString();
        } else if (code == EVENT_DATA && payload) {
            // A read as the text it shows (its dump), or a line of text.
            const auto* data = reinterpret_cast<const CDataEvent*>(payload);
            if (data->pRead)
                data->pRead->AppendText(0, data->pRead->TextLength(), e.text);
            else if (data->pszText)
                e.text = data->pszText;
        } else if (payload) {
            e.text = reinterpret_cast<const char*>(payload);
        } else {
            e.bNullText = true;
        }
        events.push_back(e);
        if (onEvent)
            onEvent(events.back());
        return 0;
    }
};
