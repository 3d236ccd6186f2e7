#include "DialogBuilder.h"

#include "DialogUnits.h"
#include "ResourceImages.h"
#include "WidgetInfo.h"
#include "WidgetText.h"
#include "platform/editbox/EditBoxControl.h"
#include "platform/window/DialogTemplate.h"
#include "platform/window/Gdi.h"
#include "platform/window/Resources.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace {

QString Caption(const DLGITEMTEMPLATE& item) {
    return wirelet::ToWidgetText(CString(item.pszCaption), false);
}

// The name a caption gives to the control it labels: without mnemonic marks
// and the closing colon.
QString NameFromCaption(QString caption) {
    caption.remove(QLatin1Char('&'));
    if (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    return caption.trimmed();
}

QWidget* MakeButton(QWidget* pDialog, const DLGITEMTEMPLATE& item) {
    switch (item.style & BS_TYPEMASK) {
    case BS_GROUPBOX: {
        auto* pGroup = new QGroupBox(Caption(item), pDialog);
        // A group box is drawn behind the controls it frames and lets the
        // mouse through to them, wherever it comes in the template.
        pGroup->setAttribute(Qt::WA_TransparentForMouseEvents);
        pGroup->setFocusPolicy(Qt::NoFocus);
        return pGroup;
    }
    case BS_AUTORADIOBUTTON: {
        // Auto-exclusive, so that screen readers see a radio button; the
        // template's group (a QButtonGroup, see below) decides which ones
        // turn each other off.
        return new QRadioButton(Caption(item), pDialog);
    }
    default: {
        auto* pButton = new QPushButton(Caption(item), pDialog);
        // Enter is the dialog's to route (to the focused button or the
        // default command), so no button takes it on its own.
        pButton->setAutoDefault(false);
        pButton->setDefault((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        return pButton;
    }
    }
}

QWidget* MakeEdit(QWidget* pDialog, const DLGITEMTEMPLATE& item) {
    if (!(item.style & ES_MULTILINE)) {
        auto* pLine = new QLineEdit(pDialog);
        pLine->setFrame((item.style & WS_BORDER) != 0);
        pLine->setReadOnly((item.style & ES_READONLY) != 0);
        return pLine;
    }
    wirelet::EditBoxStyle style;
    style.bReadOnly = (item.style & ES_READONLY) != 0;
    style.bBorder = (item.style & WS_BORDER) != 0;
    style.bVerticalScrollBar = (item.style & WS_VSCROLL) != 0;
    style.bHorizontalScrollBar = (item.style & WS_HSCROLL) != 0;
    return wirelet::CreateEditBox(pDialog, style);
}

QWidget* MakeStatic(QWidget* pDialog, const DLGITEMTEMPLATE& item) {
    auto* pLabel = new QLabel(pDialog);
    pLabel->setTextFormat(Qt::PlainText);
    pLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const DWORD type = item.style & SS_TYPEMASK;
    if (type == SS_BITMAP) {
        // The bitmap fills the control's rectangle, which the template sizes
        // for it: with the dialog font's units it keeps its place and
        // proportions whatever the font.
        pLabel->setPixmap(wirelet::LoadBitmap(item.nImageID));
        pLabel->setScaledContents(true);
    } else if (type == SS_ICON) {
        pLabel->setPixmap(wirelet::IconFromHandle(wirelet::LoadIcon(item.nImageID))
                              .pixmap(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)));
    } else {
        pLabel->setText(Caption(item));
    }
    if (item.style & SS_SUNKEN) {
        pLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pLabel->setLineWidth(1);
    }
    if (!(item.style & SS_NOTIFY))
        pLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    pLabel->setFocusPolicy(Qt::NoFocus);
    return pLabel;
}

QWidget* MakeComboBox(QWidget* pDialog, const CDialogUnits& units, QRect& rect) {
    auto* pCombo = new QComboBox(pDialog);
    pCombo->setEditable(false);
    // The template's height includes the dropped-down list; the closed box
    // is as high as a one-line edit of the same font.
    const int nClosed = std::min(rect.height(), units.ToPixelsY(14));
    const int nItemHeight = std::max(1, units.BaseY());
    pCombo->setMaxVisibleItems(std::max(1, (rect.height() - nClosed) / nItemHeight));
    rect.setHeight(nClosed);
    return pCombo;
}

// Makes the control of item, in its place, with its identifier, accessible
// name and state.
QWidget* MakeControl(QWidget* pDialog, const DLGITEMTEMPLATE& item, const CDialogUnits& units) {
    QRect rect = units.ToPixels(item.x, item.y, item.cx, item.cy);
    QWidget* pWidget = nullptr;
    switch (item.kind) {
    case ControlKind::Button:
        pWidget = MakeButton(pDialog, item);
        break;
    case ControlKind::Edit:
        pWidget = MakeEdit(pDialog, item);
        break;
    case ControlKind::Static:
        pWidget = MakeStatic(pDialog, item);
        break;
    case ControlKind::ComboBox:
        pWidget = MakeComboBox(pDialog, units, rect);
        break;
    }
    pWidget->setGeometry(rect);
    wirelet::SetWidgetInfo(pWidget, item);
    if (item.pszAccessibleName)
        pWidget->setAccessibleName(QString::fromLatin1(item.pszAccessibleName));
    if (item.style & WS_DISABLED)
        pWidget->setEnabled(false);
    return pWidget;
}

// Puts group boxes behind the controls they frame, and lets each label or
// group box name the control it names (its buddy, for a label), once all the
// controls exist.
void NameControlsByTheirLabels(QWidget* pDialog, const DLGTEMPLATE& dlgTemplate,
                               const std::vector<QWidget*>& controls) {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const DLGITEMTEMPLATE& item = dlgTemplate.items[i];
        if (qobject_cast<QGroupBox*>(controls[i]))
            controls[i]->lower();
        QWidget* pNamed = item.nNamesID ? wirelet::FindControl(pDialog, item.nNamesID) : nullptr;
        if (!pNamed)
            continue;
        const QString name = NameFromCaption(Caption(item));
        if (auto* pLabel = qobject_cast<QLabel*>(controls[i]))
            pLabel->setBuddy(pNamed);
        // A combo box reports its shown item as its name; the label, as its
        // buddy, names it for screen readers, and the description says what it is.
        if (qobject_cast<QComboBox*>(pNamed))
            pNamed->setAccessibleDescription(name);
        else
            pNamed->setAccessibleName(name);
    }
}

} // namespace

std::vector<QWidget*> wirelet::BuildControls(QWidget* pDialog, const DLGTEMPLATE& dlgTemplate,
                                             const CDialogUnits& units) {
    std::vector<QWidget*> controls;
    QButtonGroup* pRadioGroup = nullptr;
    QWidget* pPreviousTabStop = nullptr;
    for (const DLGITEMTEMPLATE& item : dlgTemplate.items) {
        QWidget* pWidget = MakeControl(pDialog, item, units);

        // Radio buttons that no group start separates turn each other off.
        if (item.style & WS_GROUP)
            pRadioGroup = nullptr;
        if (auto* pRadio = qobject_cast<QRadioButton*>(pWidget)) {
            if (!pRadioGroup)
                pRadioGroup = new QButtonGroup(pDialog);
            pRadioGroup->addButton(pRadio);
        }

        const bool bFocusable =
            item.kind != ControlKind::Static && (item.style & BS_TYPEMASK) != BS_GROUPBOX;
        if (bFocusable)
            pWidget->setFocusPolicy((item.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
        if (bFocusable && (item.style & WS_TABSTOP)) {
            if (pPreviousTabStop)
                QWidget::setTabOrder(pPreviousTabStop, pWidget);
            pPreviousTabStop = pWidget;
        }
        controls.push_back(pWidget);
    }
    NameControlsByTheirLabels(pDialog, dlgTemplate, controls);
    return controls;
}
