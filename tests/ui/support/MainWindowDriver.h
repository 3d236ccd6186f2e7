#pragma once
// Works the real main window the way a person would: picks the loopback
// interface, types into the boxes, clicks the buttons, and reads back what the
// window shows.

#include "tests/support/LoopbackPeer.h"
#include "tests/ui/support/Controls.h"
#include "ui/MainDlg.h"

#include <QComboBox>
#include <QStringList>
#include <string>

class CMainWindowDriver {
public:
    explicit CMainWindowDriver(CMainDlg& dlg) : m_dlg(dlg) {}

    // Selects 127.0.0.1 in the interface list (every test stays on loopback).
    void UseLoopback();
    void TypePort(const QString& text);
    void TypePort(unsigned port) { TypePort(QString::number(port)); }
    void TypeIP(const QString& text);
    void TypeSend(const QString& text);
    void Click(int nID);
    void SelectPeer(int nIndex);

    // Listens on a port that the system chooses and returns it.
    unsigned Listen();
    // Connects a peer to 127.0.0.1:port and waits until the window lists it.
    // With a receive buffer of nReceiveBuffer bytes when given: a peer that
    // then reads nothing soon holds up what the window sends it.
    CLoopbackPeer Join(unsigned port, int nReceiveBuffer = 0) const;
    // Joins a peer, sends data from it and waits until the log's newest
    // entry is that peer's data: the window still takes peers and logs them
    // while it is busy with another.
    CLoopbackPeer JoinAndSend(unsigned port, const std::string& data) const;
    // Switches to client mode and connects to 127.0.0.1 (or host) at port.
    void Connect(unsigned port, const QString& host = QStringLiteral("127.0.0.1"));

    QStringList Peers() const;
    int SelectedPeer() const;
    // The receive log as the window holds it, with every time stamp written
    // as T, so that layouts compare exactly.
    std::string Log() const;
    // The log's newest line that begins with start (time stamps as T), with
    // its CR LF; empty when there is none.
    std::string NewestLine(const std::string& start) const;
    // The receive box's text, as CR LF text.
    std::string ShownLog() const;

private:
    CMainDlg& m_dlg;
};

// "127.0.0.1-<port>": the peer name of a loopback connection.
std::string LoopbackName(unsigned port);
