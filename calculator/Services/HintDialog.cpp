#include "Services/HintDialog.h"

#include "Core/ScreenGeometry.h"
#include "Dialogs/BaseDialog.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace kiv {
namespace {

// Room left free around a hint that grows, so it never meets the screen's edges.
constexpr int kScreenMargin = 40;

// The width of the widest part of `label`'s text that its wrapping may not
// break, in pixels.
int widestUnbreakable(const QLabel* label)
{
    int widest = 0;
    for (const QString& paragraph : label->text().split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, label->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        // A line one pixel wide holds one unbreakable part each.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(1);
            widest = std::max(widest, int(std::ceil(line.naturalTextWidth())));
        }
        layout.endLayout();
    }
    return widest;
}

// Places `label` and the widgets around it now: a hidden widget lays out its
// children only once shown, so each layout from the dialog down is set by hand.
void layOut(QWidget* dialog, QLabel* label)
{
    QVector<QWidget*> chain;
    for (QWidget* widget = label->parentWidget(); widget; widget = widget->parentWidget()) {
        chain.prepend(widget);
        if (widget == dialog)
            break;
    }
    for (QWidget* widget : qAsConst(chain)) {
        if (QLayout* layout = widget->layout()) {
            layout->activate();
            layout->setGeometry(widget->rect());
        }
    }
}

// A hint is only read: Return and Enter close it as Escape does. It has no
// button those keys would press; a key its focused part leaves reaches the
// dialog.
class ReturnCloses : public QObject
{
public:
    explicit ReturnCloses(QDialog* dialog)
        : QObject(dialog)
        , m_dialog(dialog)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_dialog && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_dialog->reject();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QDialog* m_dialog;
};

} // namespace

std::unique_ptr<kivui::BaseDialog> CreateHintDialog(
    HintKind kind, const QString& title, const QString& message, const QSize& size)
{
    const bool question = kind == HintKind::Question;
    // Title buttons: application, option, minimise, maximise, close; then
    // the bottom bar's Confirm and Cancel.
    auto dialog = std::make_unique<kivui::BaseDialog>(false, false, false, false, true, question, question, nullptr);
    dialog->setFixedSize(size);
    dialog->setTitle(title);
    dialog->setBottomVisible(question);
    dialog->setObjectName(QStringLiteral("APP_WARNINGDLG"));
    dialog->setDefaultText(message);
    if (!question)
        dialog->installEventFilter(new ReturnCloses(dialog.get()));
    return dialog;
}

bool FitHintToMessage(kivui::BaseDialog* dialog, const QSize& most)
{
    auto* label = dialog->findChild<QLabel*>(QStringLiteral("m_labelNULL"));
    Q_ASSERT_X(label != nullptr, "services/HintDialog", "label != NULL");
    // The frame's look and layout as shown, so that the label has its font and room.
    dialog->ensurePolished();
    label->ensurePolished();
    layOut(dialog, label);
    const QSize chrome = dialog->size() - label->size();
    const int frame = label->width() - label->contentsRect().width() + 2 * label->margin();

    // A line's height of room around the message, as the hint's own size
    // leaves around a short one. One pixel more than the advance: a glyph
    // may reach past its advance.
    const int spare = label->fontMetrics().lineSpacing();
    const int needWidth = widestUnbreakable(label) + 1 + std::max(0, frame) + spare;
    const int width = std::min(std::max(label->width(), needWidth), most.width() - chrome.width());
    const int needHeight = label->heightForWidth(width) + spare;
    const int height = std::min(std::max(label->height(), needHeight), most.height() - chrome.height());
    dialog->setFixedSize(QSize(width, height) + chrome);
    layOut(dialog, label);
    return needWidth <= width && needHeight <= height;
}

QSize HintRoom(const QWidget* window)
{
    const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    return area.size() - 2 * QSize(kScreenMargin, kScreenMargin);
}

void CentreOverWindow(QWidget* dialog, const QWidget* window)
{
    Q_ASSERT_X(dialog != nullptr && window != nullptr, "services/HintDialog", "widget != NULL");
    dialog->move(kivui::ScreenCenterPosition(window->frameGeometry(), dialog->size()));
}

} // namespace kiv
