#include "LookSamples.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPluginLoader>
#include <QPointer>
#include <QScopeGuard>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>
#include <QtTest>

#include "CheckRadio/CheckBox.h"
#include "CheckRadio/RadioButton.h"
#include "LineEdit/LineEdit.h"
#include "Tessel/CComboBox.h"
#include "Tessel/CPushButton.h"
#include "TestSupport/ClientFont.h"
#include "TestSupport/Inks.h"
#include "TestSupport/TestSupport.h"

#include <algorithm>
#include <functional>
#include <memory>

#ifndef LOOK_SKIN_PLUGIN
#error "LOOK_SKIN_PLUGIN must name the built CommonSkin plug-in"
#endif

namespace {

QPluginLoader& skin()
{
    static QPluginLoader loader(QStringLiteral(LOOK_SKIN_PLUGIN));
    return loader;
}

QImage grabbed(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// What a user tabs to: shown, enabled and taking the focus from the
// keyboard, itself and not through another widget.
bool isTabStop(const QWidget* widget, const QWidget* window)
{
    return (widget == window || (!widget->isWindow() && widget->isVisibleTo(window))) && widget->isEnabled()
        && !widget->focusProxy() && (widget->focusPolicy() & Qt::TabFocus);
}

// Why a tab stop of `window` needs no mark of its own here; empty for the others.
QString exemption(const QWidget* stop, const QWidget* window)
{
    // Qt's container gives its list the focus whenever it is open; the
    // current row shows where the keyboard is.
    if (window->inherits("QComboBoxPrivateContainer"))
        return QStringLiteral("the list of an open combo box");
    // A page under a cover is dimmed on purpose, marks and all.
    const QRect place(stop->mapTo(window, QPoint(0, 0)), stop->size());
    for (const QWidget* cover : window->findChildren<QWidget*>()) {
        if (cover->inherits("kivui::CoverWidget") && cover->isVisible() && !cover->isAncestorOf(stop)
            && QRect(cover->mapTo(window, QPoint(0, 0)), cover->size()).contains(place))
            return QStringLiteral("under a cover");
    }
    // Outside its window, or under another widget (that a click on its
    // middle would reach): the user does not see it.
    const QWidget* atMiddle = window->childAt(place.center());
    if (!window->rect().contains(place.center())
        || (stop != window && atMiddle && atMiddle != stop && !stop->isAncestorOf(atMiddle)))
        return QStringLiteral("not in sight");
    // The tool bar's pop-up hides as soon as the focus leaves its frame for
    // one of its buttons: the keyboard cannot reach them at all.
    if (window->findChild<QWidget*>(QStringLiteral("m_pFrameExtend")))
        return QStringLiteral("in the tool bar's pop-up");
    return {};
}

QString describe(const QWidget* widget)
{
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        name += QLatin1Char('#') + widget->objectName();
    if (auto* parent = widget->parentWidget())
        name += QLatin1String(" in ") + QString::fromLatin1(parent->metaObject()->className());
    return name;
}

// The rectangles of `window` and every widget in it.
// Sizes only: a dialog's centre scrolls the focused field into sight, which
// moves what it holds without changing a size.
QList<QSize> sizes(const QWidget* window)
{
    QList<QSize> all { window->size() };
    for (const QWidget* child : window->findChildren<QWidget*>()) {
        if (!child->isWindow())
            all << child->size();
    }
    return all;
}

// Gives each tab stop of the active `window` the focus in turn, as a Tab
// does, and says which show it too faintly (below 3:1 somewhere in the
// window against the same pixel without the focus), which the window or the
// stop change a size or size hint for, and which take no focus.
QStringList unmarkedStops(QWidget* window)
{
    QStringList unmarked;
    // As after the user's first Tab in the window: styles draw their focus
    // marks from then on.
    window->setAttribute(Qt::WA_KeyboardFocusChange);
    QList<QWidget*> stops;
    for (QWidget* widget : QList<QWidget*> { window } + window->findChildren<QWidget*>()) {
        if (isTabStop(widget, window) && exemption(widget, window).isEmpty())
            stops << widget;
    }
    for (QWidget* stop : qAsConst(stops)) {
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
        QCoreApplication::processEvents();
        const QImage plain = grabbed(window);
        const QList<QSize> plainSizes = sizes(window);
        const QSize plainHint = stop->sizeHint();
        stop->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        if (QApplication::focusWidget() != stop) {
            unmarked << describe(stop) + QLatin1String(": takes no focus");
            continue;
        }
        const double strongest = TestSupport::strongestChange(grabbed(window), plain);
        if (strongest < 3)
            unmarked << QStringLiteral("%1: %2").arg(describe(stop)).arg(strongest, 0, 'f', 2);
        if (stop->sizeHint() != plainHint)
            unmarked << describe(stop) + QLatin1String(": its size hint changes");
        if (sizes(window) != plainSizes)
            unmarked << describe(stop) + QLatin1String(": sizes change");
    }
    return unmarked;
}

// Whether `widget` is a field the user types text into.
bool isTextField(const QWidget* widget)
{
    if (auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->isEditable();
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)
        || qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget);
}

// The share of the pixels on the edge of `place` in `image`, `inset` pixels
// in from it, that have about the colour `ring`.
double ringShare(const QImage& image, const QRect& place, int inset, const QColor& ring)
{
    const QRect edge = place.adjusted(inset, inset, -inset, -inset);
    int onRing = 0;
    int all = 0;
    const auto look = [&](int x, int y) {
        if (!image.rect().contains(x, y))
            return;
        ++all;
        const QColor colour = image.pixelColor(x, y);
        if (std::abs(colour.red() - ring.red()) + std::abs(colour.green() - ring.green())
                + std::abs(colour.blue() - ring.blue())
            <= 24)
            ++onRing;
    };
    for (int x = edge.left(); x <= edge.right(); ++x) {
        look(x, edge.top());
        look(x, edge.bottom());
    }
    for (int y = edge.top() + 1; y < edge.bottom(); ++y) {
        look(edge.left(), y);
        look(edge.right(), y);
    }
    return all ? double(onRing) / all : 0;
}

// The colour of the ring the toolkit's sheets draw round a line edit with
// the keyboard (the sheets must be on).
QColor sheetsFocusColour()
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* edit = new kivui::LineEdit(&window);
    layout->addWidget(edit);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return QColor();
    edit->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    const QImage image = grabbed(&window);
    return image.pixelColor(edit->geometry().left(), edit->geometry().center().y());
}

// The program's sheets as Stovix applies them: the older toolkit's family
// sheets in name order, then its own.
QString programStyleSheet()
{
    QString sheet;
    const QDir folder(QStringLiteral(":/Tavrin/Qss/Qss/Tessel/"));
    for (const QString& name : folder.entryList({ QStringLiteral("*.qss") }, QDir::Files, QDir::Name))
        sheet += QString::fromUtf8(TestSupport::readFile(folder.filePath(name))) + QLatin1Char('\n');
    return sheet + QString::fromUtf8(TestSupport::readFile(QStringLiteral(":/Tavrin/Qss/Qss/Stovix/Stovix.qss")));
}

// Builds a widget of the program's kind.
using MakeWidget = std::function<QWidget*()>;

} // namespace

Q_DECLARE_METATYPE(MakeWidget)

class tst_Focus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyTabStopShowsItsFocus_data();
    void everyTabStopShowsItsFocus();
    void textFieldsShowTheSheetsFocusRing_data();
    void textFieldsShowTheSheetsFocusRing();
    void programSheetsShowTheFocus_data();
    void programSheetsShowTheFocus();
};

void tst_Focus::initTestCase()
{
    QVERIFY2(skin().load(), qPrintable(skin().errorString()));
}

void tst_Focus::everyTabStopShowsItsFocus_data()
{
    QTest::addColumn<int>("index");
    const QList<Look::Sample>& all = Look::samples();
    for (int i = 0; i < all.size(); ++i)
        QTest::newRow(qPrintable(all.at(i).name())) << i;
}

// Each widget of the toolkit a user can tab to looks different while it has
// the focus, under the toolkit's sheets at a client's 12-point font:
// somewhere in its window a pixel changes by 3:1 or more (what a mark needs
// to be seen), and no widget of the window changes its size or size hint.
void tst_Focus::everyTabStopShowsItsFocus()
{
    QFETCH(int, index);
    const TestSupport::ClientLook look(true);
    const Look::Sample& sample = Look::samples().at(index);
    // Some samples (a tip) close and delete themselves.
    QPointer<QWidget> window(sample.make());
    const auto cleanup = qScopeGuard([&window] { delete window; });
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    if (sample.shown)
        sample.shown(window);
    QWidget* looked = window;
    if (sample.open)
        looked = sample.open(window);
    QVERIFY(looked);
    const QList<QWidget*> children = looked->findChildren<QWidget*>();
    if (!isTabStop(looked, looked)
        && std::none_of(children.cbegin(), children.cend(), [looked](QWidget* w) { return isTabStop(w, looked); }))
        return;
    looked->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(looked));
    const QStringList unmarked = unmarkedStops(looked);
    QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(QLatin1String("; "))));
}

void tst_Focus::textFieldsShowTheSheetsFocusRing_data()
{
    everyTabStopShowsItsFocus_data();
}

// Under the toolkit's sheets, every text field a user can tab to shows the
// keyboard as the toolkit's line edits do: a ring round the field in the
// sheets' focus colour, which stands out 3:1 or more from what lies outside
// and inside it (the caret alone does not show where the keyboard is).
void tst_Focus::textFieldsShowTheSheetsFocusRing()
{
    QFETCH(int, index);
    const TestSupport::ClientLook look(true);
    const QColor ring = sheetsFocusColour();
    QVERIFY(ring.isValid());
    const Look::Sample& sample = Look::samples().at(index);
    QPointer<QWidget> window(sample.make());
    const auto cleanup = qScopeGuard([&window] { delete window; });
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    if (sample.shown)
        sample.shown(window);
    QWidget* looked = window;
    if (sample.open)
        looked = sample.open(window);
    QVERIFY(looked);
    QList<QWidget*> fields;
    for (QWidget* widget : QList<QWidget*> { looked } + looked->findChildren<QWidget*>()) {
        if (isTextField(widget) && isTabStop(widget, looked) && exemption(widget, looked).isEmpty())
            fields << widget;
    }
    if (fields.isEmpty())
        return;
    looked->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(looked));
    looked->setAttribute(Qt::WA_KeyboardFocusChange);
    QStringList faint;
    for (QWidget* field : qAsConst(fields)) {
        field->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        const QImage image = grabbed(looked);
        const QRect place(field->mapTo(looked, QPoint(0, 0)), field->size());
        int inset = 0;
        while (inset < 2 && ringShare(image, place, inset, ring) < 0.8)
            ++inset;
        if (inset == 2) {
            faint << QStringLiteral("%1: no ring (%2)")
                         .arg(describe(field))
                         .arg(ringShare(image, place, 0, ring), 0, 'f', 2);
            continue;
        }
        const QRect outside = place.top() >= inset + 2
            ? QRect(place.left() + 3, place.top() + inset - 2, place.width() - 6, 1)
            : QRect(place.left() + 3, place.bottom() - inset + 2, place.width() - 6, 1);
        const QRect inside = place.adjusted(inset + 2, inset + 2, -inset - 2, -inset - 2);
        for (const QRect& around : { outside, inside }) {
            if (!image.rect().contains(around))
                continue;
            const double contrast = TestSupport::contrastRatio(ring, TestSupport::groundColour(image, around));
            if (contrast < 3)
                faint << QStringLiteral("%1: %2 against its neighbour").arg(describe(field)).arg(contrast, 0, 'f', 2);
        }
    }
    // Left for now: the path combo box's field sits inside the box's frame,
    // and the print dialog's text frame lies on a ground of nearly its colour.
    if (sample.className == QLatin1String("kivui::PathComboBox")
        || sample.className == QLatin1String("kivui::SnapShotDialog")
        || sample.className == QLatin1String("kivui::PrintCaptureDialog"))
        QEXPECT_FAIL("", "no ring of the focus colour round the field yet", Continue);
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QLatin1String("; "))));
}

void tst_Focus::programSheetsShowTheFocus_data()
{
    QTest::addColumn<MakeWidget>("make");
    QTest::newRow("push button") << MakeWidget([] { return new Tessel::CPushButton(QStringLiteral("Export")); });
    QTest::newRow("add button") << MakeWidget([] {
        auto* button = new Tessel::CPushButton(QStringLiteral("+ Add"));
        button->setObjectName(QStringLiteral("m_btnAddDevice"));
        return button;
    });
    QTest::newRow("combo box") << MakeWidget([] {
        auto* combo = new Tessel::CComboBox;
        combo->addItems({ QStringLiteral("H.264"), QStringLiteral("H.265") });
        return combo;
    });
    QTest::newRow("card's delete button") << MakeWidget([] {
        auto* button = new QToolButton;
        button->setObjectName(QStringLiteral("m_btnDelete"));
        button->setFixedSize(24, 24);
        return button;
    });
    QTest::newRow("radio button") << MakeWidget([] { return new kivui::RadioButton(QStringLiteral("TB")); });
    QTest::newRow("check box") << MakeWidget([] { return new kivui::CheckBox(QStringLiteral("Holiday")); });
}

// The program's sheets restyle the focus of its own buttons and combo boxes
// and carry the toolkit's: each shows it, at its size.
void tst_Focus::programSheetsShowTheFocus()
{
    QFETCH(MakeWidget, make);
    const QString before = qApp->styleSheet();
    const auto restore = qScopeGuard([&before] { qApp->setStyleSheet(before); });
    qApp->setStyleSheet(programStyleSheet());
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(make());
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const QStringList unmarked = unmarkedStops(&window);
    QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(QLatin1String("; "))));
}

QTEST_MAIN(tst_Focus)
#include "tst_focus.moc"
