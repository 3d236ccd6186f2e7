#include "MultiLineFeed.h"

#include "platform/socket/NotificationHold.h"
#include "platform/text/HugePages.h"
#include "platform/text/TextCodec.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

namespace {

// The time from the start of one update of the document to the start of the
// next: one frame.
constexpr int kFrameMs = 16;
// How long one frame goes on putting waiting text in; a piece started before
// this runs out still ends, which keeps a frame's share under a frame and
// leaves the rest of it to painting and the sockets.
constexpr qint64 kFrameBudgetNs = 14'000'000;
// The size of one piece, in bytes: under a millisecond of the widget's work.
constexpr std::size_t kPieceBytes = 16 * 1024;
// While more text than this waits, socket notifications wait too: the box
// shows text far slower than a fast peer sends it, so without this the box
// would fall behind without bound (and every reader would then wait for all
// of it). The peer is slowed by the connection's own flow control instead,
// and the box stays at most about one read behind the log.
constexpr std::size_t kBacklogBytes = 256 * 1024;
// After this much text has gone in, the document's memory is advised to use
// huge pages again (its blocks keep the advice; new large ones need it).
constexpr std::size_t kAdviceEveryBytes = 16 * 1024 * 1024;

// The feed of one multi-line edit; see the header.
class CMultiLineFeed : public QObject {
public:
    explicit CMultiLineFeed(QPlainTextEdit* pEdit) : QObject(pEdit), m_pEdit(pEdit) {
        setObjectName(QString::fromLatin1(kName));
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { ApplyFrame(); });
        m_pEdit->installEventFilter(this);
        m_pEdit->viewport()->installEventFilter(this);
    }

    static constexpr char kName[] = "wirelet-multiline-feed";

    static CMultiLineFeed* Of(QWidget* pWidget) {
        return static_cast<CMultiLineFeed*>(
            pWidget->findChild<QObject*>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly));
    }

    void Feed(CString& strText);
    void Read(CString& strText);
    void Complete();

private:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

    // The box's whole text, once all waiting text is in.
    CString Text();

    bool Knows() const { return m_nMark != 0 && m_pDocument == m_pEdit->document(); }
    void Forget() {
        m_nMark = 0;
        m_waiting.clear();
        m_timer.stop();
        HoldSocketsWhileBehind();
    }
    // Counted when needed: there are only ever a few waiting texts, one per
    // push not yet in the document.
    std::size_t WaitingBytes() const {
        std::size_t nBytes = 0;
        for (const CString& strWaiting : m_waiting)
            nBytes += strWaiting.View().size();
        return nBytes;
    }
    void HoldSocketsWhileBehind() {
        if (WaitingBytes() <= kBacklogBytes)
            m_socketsHeld.reset();
        else if (!m_socketsHeld)
            m_socketsHeld.emplace();
    }
    void Replace(CString& strText);
    void Schedule();
    void ApplyFrame();
    // Puts the last piece of the oldest waiting text at the top of the document.
    void InsertPiece();
    bool ShowsTop() const;
    void ShowTop();

    QPlainTextEdit* m_pEdit;
    // The document the feed's knowledge is about; changes to it that are not
    // the feed's own make it forget.
    QPointer<QTextDocument> m_pDocument;
    // The mark set on the text last put in, 0 when the box's text is unknown.
    // While known, the box's text is the waiting texts followed by the document.
    std::uint64_t m_nMark = 0;
    // The box's text reads back as exactly the bytes last put in.
    bool m_bReadsBack = false;
    // Texts that belong above the document and are not in it yet, newest
    // first; each was new in one push, so none is ever copied again.
    std::deque<CString> m_waiting;
    // The last waiting text that went in completely, kept for its buffer.
    CString m_spare;
    // Bytes put into the document since its memory was last advised.
    std::size_t m_nSinceAdvice = 0;
    // Held while more than kBacklogBytes wait.
    std::optional<CNotificationHold> m_socketsHeld;
    bool m_bWriting = false;
    QTimer m_timer;
    // Started when the last frame started.
    QElapsedTimer m_sinceFrame;
};

void CMultiLineFeed::Feed(CString& strText) {
    const std::string_view bytes = strText.View();
    if (bytes.size() >= static_cast<std::size_t>(wirelet::kCompareLimit) && Knows() &&
        strText.GetMark() == m_nMark) {
        const auto nNew = static_cast<std::size_t>(strText.GetFrontSinceMark());
        if (nNew == 0) {
            // The same text again: only the view changes, as on a replacement.
            ShowTop();
            return;
        }
        if (wirelet::IsCleanCut(bytes, nNew)) {
            const std::string_view added = bytes.substr(0, nNew);
            // The text goes into the buffer of the last one put in, if any,
            // rather than into fresh memory.
            m_waiting.push_front(std::move(m_spare));
            m_waiting.front().Empty();
            m_waiting.front().Append(added);
            HoldSocketsWhileBehind();
            m_bReadsBack = m_bReadsBack && wirelet::ReadsBackAsItself(added);
            m_nMark = strText.SetMark();
            ShowTop();
            Schedule();
            return;
        }
    }
    if (bytes.size() < static_cast<std::size_t>(wirelet::kCompareLimit)) {
        if (Text() == strText)
            return;
    }
    Replace(strText);
}

void CMultiLineFeed::Read(CString& strText) {
    if (Knows() && m_bReadsBack && strText.GetMark() == m_nMark && strText.GetFrontSinceMark() == 0)
        return;
    strText = Text();
}

CString CMultiLineFeed::Text() {
    Complete();
    return wirelet::FromWidgetText(m_pEdit->document()->toRawText(), true);
}

void CMultiLineFeed::Replace(CString& strText) {
    QTextDocument* pDocument = m_pEdit->document();
    if (m_pDocument != pDocument) {
        if (m_pDocument)
            QObject::disconnect(m_pDocument, nullptr, this, nullptr);
        m_pDocument = pDocument;
        QObject::connect(pDocument, &QTextDocument::contentsChange, this, [this] {
            if (!m_bWriting)
                Forget();
        });
    }
    Forget();
    m_bWriting = true;
    m_pEdit->setPlainText(wirelet::ToWidgetText(strText.View(), true));
    m_bWriting = false;
    ShowTop();
    m_bReadsBack = wirelet::ReadsBackAsItself(strText.View());
    m_nMark = strText.SetMark();
}

void CMultiLineFeed::Schedule() {
    if (m_timer.isActive() || m_waiting.empty())
        return;
    const qint64 nSince = m_sinceFrame.isValid() ? m_sinceFrame.elapsed() : kFrameMs;
    m_timer.start(nSince >= kFrameMs ? 0 : static_cast<int>(kFrameMs - nSince));
}

void CMultiLineFeed::ApplyFrame() {
    if (!Knows()) {
        Forget();
        return;
    }
    m_sinceFrame.start();
    const bool bTop = ShowsTop();
    while (!m_waiting.empty() && m_sinceFrame.nsecsElapsed() < kFrameBudgetNs)
        InsertPiece();
    // A user who moved away from the top keeps the view; otherwise the box
    // goes on showing its first line.
    if (bTop)
        ShowTop();
    Schedule();
}

void CMultiLineFeed::Complete() {
    if (m_waiting.empty())
        return;
    if (!Knows()) {
        Forget();
        return;
    }
    m_timer.stop();
    const bool bTop = ShowsTop();
    while (!m_waiting.empty())
        InsertPiece();
    if (bTop)
        ShowTop();
}

void CMultiLineFeed::InsertPiece() {
    CString& strOldest = m_waiting.back();
    const std::string_view waiting = strOldest.View();
    // The piece starts after a line end at about kPieceBytes from the end,
    // or at the start of the waiting text when no clean cut is found.
    std::size_t nStart = 0;
    if (waiting.size() > kPieceBytes) {
        for (std::size_t i = waiting.size() - kPieceBytes; i > 0; --i) {
            if (wirelet::IsCleanCut(waiting, i)) {
                nStart = i;
                break;
            }
        }
    }
    if (m_pDocument->isUndoRedoEnabled())
        m_pDocument->setUndoRedoEnabled(false);
    m_bWriting = true;
    QTextCursor cursor(m_pDocument);
    // Inside an edit block the cursor does not lay out the line it ends on
    // to find its column, which nothing here needs.
    cursor.beginEditBlock();
    cursor.insertText(wirelet::ToWidgetText(waiting.substr(nStart), true));
    cursor.endEditBlock();
    m_bWriting = false;
    m_nSinceAdvice += waiting.size() - nStart;
    if (m_nSinceAdvice >= kAdviceEveryBytes) {
        m_nSinceAdvice = 0;
        wirelet::AdviseHugePages();
    }
    if (nStart == 0) {
        m_spare = std::move(strOldest);
        m_waiting.pop_back();
    } else {
        strOldest.Truncate(static_cast<int>(nStart));
    }
    HoldSocketsWhileBehind();
}

bool CMultiLineFeed::ShowsTop() const {
    const QTextCursor cursor = m_pEdit->textCursor();
    return cursor.position() == 0 && !cursor.hasSelection() &&
           m_pEdit->verticalScrollBar()->value() == 0 &&
           m_pEdit->horizontalScrollBar()->value() == 0;
}

void CMultiLineFeed::ShowTop() {
    // Moving the cursor lays out the first line: not for a box at its top.
    if (ShowsTop())
        return;
    m_pEdit->moveCursor(QTextCursor::Start);
    m_pEdit->verticalScrollBar()->setValue(0);
    m_pEdit->horizontalScrollBar()->setValue(0);
}

bool CMultiLineFeed::eventFilter(QObject* pWatched, QEvent* pEvent) {
    switch (pEvent->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::DragEnter:
    case QEvent::Drop:
    case QEvent::ContextMenu:
        // The user acts on the box: it must show everything first.
        Complete();
        break;
    default:
        break;
    }
    return QObject::eventFilter(pWatched, pEvent);
}

CMultiLineFeed* FeedOf(QWidget* pWidget) {
    auto* pEdit = qobject_cast<QPlainTextEdit*>(pWidget);
    if (!pEdit)
        return nullptr;
    CMultiLineFeed* pFeed = CMultiLineFeed::Of(pEdit);
    return pFeed ? pFeed : new CMultiLineFeed(pEdit);
}

} // namespace

void wirelet::FeedMultiLineText(QWidget* pWidget, CString& strText) {
    if (CMultiLineFeed* pFeed = FeedOf(pWidget))
        pFeed->Feed(strText);
}

void wirelet::ReadMultiLineText(QWidget* pWidget, CString& strText) {
    if (CMultiLineFeed* pFeed = FeedOf(pWidget))
        pFeed->Read(strText);
}

void wirelet::CompleteWidgetText(QWidget* pWidget) {
    if (pWidget && qobject_cast<QPlainTextEdit*>(pWidget))
        if (CMultiLineFeed* pFeed = CMultiLineFeed::Of(pWidget))
            pFeed->Complete();
}
