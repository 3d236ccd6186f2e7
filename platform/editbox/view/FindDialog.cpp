/*
 * Searches the edit box in short timed slices, so that a long search does not block the window.
 * FindNext turns the fields into a query through ChosenQuery, StartSearch begins at the box's
 * selection, and timer events step the search until Finished receives its final state. m_pSearch
 * is set only while a search is under way, while m_query keeps what was asked, so that a search
 * lost to a text change can begin again with the same request. Closing the dialog cancels the
 * search, but FindNext can also run one while the dialog is hidden.
 */
#include "view/FindDialog.h"

#include "platform/text/TextCodec.h"
#include "platform/text/TypedBytes.h"
#include "view/EditBox.h"

#include <QAccessible>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace {

// One slice of a search: well inside a frame.
constexpr std::chrono::milliseconds kSliceTime(8);
// A search whose match the text changed over is begun again this often
// before the user is asked to try again.
constexpr int kMaxRestarts = 3;

// Why typed bytes were refused.
QString RefusalOf(const wirelet::TypedBytes& typed, const QString& text) {
    const QString example = QStringLiteral("type the bytes as pairs of hex digits, such as "
                                           "7E 7E or 0d0a.");
    switch (typed.problem) {
    case wirelet::TypedBytes::Problem::NotAHexDigit: {
        // nAt is an index into the UTF-32 text that ReadTypedBytes was given, so the text is
        // converted the same way before it is indexed. An index into the QString itself would be
        // one too low after each character that takes a surrogate pair.
        const std::u32string character(1, text.toStdU32String()[typed.nAt]);
        return QStringLiteral("\"%1\" is not a hex digit: %2")
            .arg(QString::fromStdU32String(character), example);
    }
    case wirelet::TypedBytes::Problem::OddDigitCount:
        return QStringLiteral("One hex digit is missing: ") + example;
    case wirelet::TypedBytes::Problem::Empty:
        return QStringLiteral("No bytes to find: ") + example;
    case wirelet::TypedBytes::Problem::None:
        break;
    }
    return QString();
}

} // namespace

CFindDialog::CFindDialog(CEditBox& box) : QDialog(&box), m_box(box) {
    setWindowTitle(QStringLiteral("Find"));
    setModal(false);

    auto* pWhatLabel = new QLabel(QStringLiteral("Fi&nd what:"), this);
    m_pWhat = new QLineEdit(this);
    pWhatLabel->setBuddy(m_pWhat);
    m_pMatchCase = new QCheckBox(QStringLiteral("Match &case"), this);
    m_pMatchCase->setObjectName(QStringLiteral("matchCase"));
    m_pBytes = new QCheckBox(QStringLiteral("&Bytes (hex)"), this);
    m_pBytes->setObjectName(QStringLiteral("bytes"));
    m_pBytes->setToolTip(QStringLiteral("Find bytes typed as hex digits, such as 7E 7E or 0d0a, "
                                        "in the received bytes that the dump shows"));
    auto* pOptions = new QVBoxLayout;
    pOptions->addWidget(m_pMatchCase);
    pOptions->addWidget(m_pBytes);

    auto* pDirection = new QGroupBox(QStringLiteral("Direction"), this);
    // Sharing pDirection as their parent makes the two radio buttons exclusive, so
    // FindNextAsChosen needs to ask only one of them.
    m_pUp = new QRadioButton(QStringLiteral("&Up"), pDirection);
    m_pDown = new QRadioButton(QStringLiteral("&Down"), pDirection);
    m_pDown->setChecked(true);
    auto* pDirectionLayout = new QHBoxLayout(pDirection);
    pDirectionLayout->addWidget(m_pUp);
    pDirectionLayout->addWidget(m_pDown);

    auto* pFindNext = new QPushButton(QStringLiteral("&Find Next"), this);
    pFindNext->setDefault(true);
    pFindNext->setEnabled(false);
    auto* pClose = new QPushButton(QStringLiteral("Close"), this);
    m_pStatus = new QLabel(this);
    m_pStatus->setObjectName(QStringLiteral("status"));
    m_pStatus->setAccessibleName(QStringLiteral(" "));

    auto* pLayout = new QGridLayout(this);
    pLayout->addWidget(pWhatLabel, 0, 0);
    pLayout->addWidget(m_pWhat, 0, 1);
    pLayout->addWidget(pFindNext, 0, 2);
    pLayout->addLayout(pOptions, 1, 0);
    pLayout->addWidget(pDirection, 1, 1);
    pLayout->addWidget(pClose, 1, 2, Qt::AlignTop);
    pLayout->addWidget(m_pStatus, 2, 0, 1, 3);

    connect(m_pWhat, &QLineEdit::textChanged, pFindNext,
            [pFindNext](const QString& text) { pFindNext->setEnabled(!text.isEmpty()); });
    // Only a box that keeps records has bytes to find.
    m_pBytes->setEnabled(m_box.RecordFormat() != nullptr);
    // Bytes are found as they are: case has no meaning for them.
    connect(m_pBytes, &QCheckBox::toggled, m_pMatchCase,
            [this](bool bBytes) { m_pMatchCase->setEnabled(!bBytes); });
    connect(pFindNext, &QPushButton::clicked, this, [this] { FindNextAsChosen(); });
    connect(pClose, &QPushButton::clicked, this, [this] { reject(); });
}

CFindDialog::~CFindDialog() = default;

void CFindDialog::Open() {
    show();
    raise();
    activateWindow();
    m_pWhat->setFocus(Qt::ShortcutFocusReason);
    // The previous text stays in the field and is selected, so typing replaces it while Enter
    // searches for it again.
    m_pWhat->selectAll();
}

void CFindDialog::FindNextAsChosen() {
    FindNext(m_pDown->isChecked());
}

// Also reached by the find keys, where the button's disabled state gives no protection: an empty
// field therefore opens the dialog instead of starting a search.
void CFindDialog::FindNext(bool bForward) {
    if (m_pWhat->text().isEmpty()) {
        Open();
        return;
    }
    const auto query = ChosenQuery(bForward);
    if (!query)
        return;
    m_query = *query;
    // The count is cleared here and not in StartSearch, because Finished calls StartSearch for
    // each restart; clearing it there would let a steadily changing text restart the search
    // forever.
    m_nRestarts = 0;
    StartSearch();
}

// Gives no query when the typed hex digits are refused, after showing the reason. A text query
// carries a null record format; a byte query carries the box's own and always matches exactly.
std::optional<CTextSearch::Query> CFindDialog::ChosenQuery(bool bForward) {
    const QString what = m_pWhat->text();
    if (!m_pBytes->isChecked())
        return CTextSearch::Query{std::string(wirelet::FromWidgetText(what, false).View()),
                                  m_pMatchCase->isChecked(), bForward, nullptr};
    const wirelet::TypedBytes typed = wirelet::ReadTypedBytes(what.toStdU32String());
    if (typed.problem == wirelet::TypedBytes::Problem::None)
        return CTextSearch::Query{typed.bytes, true, bForward, m_box.RecordFormat()};
    // A search still running from an earlier request would go on to move the selection and replace
    // the refusal message, so it is stopped first.
    Cancel();
    if (!isVisible())
        Open();
    SetStatus(RefusalOf(typed, what));
    return std::nullopt;
}

void CFindDialog::StartSearch() {
    // Starts at the edge of the selection that lies in the search direction, so the match just
    // found is not found again. With bytes 10 to 14 selected, a forward search starts at 14 and a
    // backward one at 10.
    const std::size_t nFrom = m_query.bForward ? std::max(m_box.Caret(), m_box.Anchor())
                                               : std::min(m_box.Caret(), m_box.Anchor());
    m_pSearch = std::make_unique<CTextSearch>(m_box.Text(), m_query, nFrom);
    SetStatus(QString());
    // A zero interval runs one step each time the event loop comes round, leaving input and
    // painting their turn between steps.
    m_slice.start(0, this);
}

void CFindDialog::Cancel() {
    m_slice.stop();
    m_pSearch.reset();
}

void CFindDialog::timerEvent(QTimerEvent* pEvent) {
    // Timer events other than the slice timer's belong to the base class.
    if (pEvent->timerId() != m_slice.timerId() || !m_pSearch) {
        QDialog::timerEvent(pEvent);
        return;
    }
    const CTextSearch::State state = m_pSearch->Step(kSliceTime);
    if (state != CTextSearch::State::Running)
        Finished(state);
}

void CFindDialog::Finished(CTextSearch::State state) {
    m_slice.stop();
    // Taking the search out of the member first leaves m_pSearch empty for the Lost case, where
    // StartSearch fills it again, and keeps the finished search alive here while its match is
    // read.
    const std::unique_ptr<CTextSearch> pSearch = std::move(m_pSearch);
    switch (state) {
    case CTextSearch::State::Found:
        m_box.SetSelection(pSearch->MatchFrom(), pSearch->MatchTo());
        m_box.ScrollToShow(pSearch->MatchFrom());
        if (pSearch->Wrapped())
            SetStatus(m_query.bForward ? QStringLiteral("Passed the end; searched from the top.")
                                       : QStringLiteral("Passed the top; searched from the end."));
        break;
    case CTextSearch::State::NotFound:
        if (!isVisible())
            Open();
        SetStatus(QStringLiteral("Not found."));
        break;
    case CTextSearch::State::Lost:
        // Counted before the comparison: the first three losses each start again, and the fourth
        // shows the message. The restart takes its start position from the selection as it is by
        // then.
        if (++m_nRestarts <= kMaxRestarts)
            StartSearch();
        else
            SetStatus(QStringLiteral("The text changed during the search; try again."));
        break;
    case CTextSearch::State::Running:
        break;
    }
}

void CFindDialog::SetStatus(const QString& status) {
    m_pStatus->setText(status);
    // An empty name would make the label vanish from what a screen reader
    // walks through; a space keeps its place.
    m_pStatus->setAccessibleName(status.isEmpty() ? QStringLiteral(" ") : status);
    if (status.isEmpty())
        return;
    QAccessibleEvent event(m_pStatus, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void CFindDialog::reject() {
    Cancel();
    QDialog::reject();
}

void CFindDialog::closeEvent(QCloseEvent* pEvent) {
    Cancel();
    QDialog::closeEvent(pEvent);
}

// The find keys are taken before QDialog sees them and set the direction themselves, whatever the
// radio buttons say.
void CFindDialog::keyPressEvent(QKeyEvent* pEvent) {
    if (pEvent->matches(QKeySequence::FindNext) || pEvent->matches(QKeySequence::FindPrevious)) {
        FindNext(pEvent->matches(QKeySequence::FindNext));
        return;
    }
    QDialog::keyPressEvent(pEvent);
}
