/*
 * Tests that a DeferredPolish gate on a window keeps named hidden child parts from being
 * style-polished until they are opened or shown, and that the parts then look as if never held
 * back. Each test builds a Window fixture, gated or plain, shows it and checks the polished
 * attribute over whole subtrees with allPolished and nonePolished. The style sheet set in init
 * changes font size, borders and padding, so a late polish alters both geometry and pixels.
 * Geometry and grabbed images of a gated window are compared against a plain one built and driven
 * the same way.
 */
#include "DeferredPolish/DeferredPolish.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// A window with two hidden parts, "panel" and "extra", each holding a label
// and a button, as a form would build them.
struct Window
{
    explicit Window(bool gated)
    {
        // The gate exists before any child widget does and names both parts; a plain window leaves
        // gate null, so callers check it before use.
        if (gated)
            gate = std::make_unique<DeferredPolish>(&window, QStringList { "panel", "extra" });
        auto* layout = new QVBoxLayout(&window);
        for (const char* name : { "panel", "extra" }) {
            auto* part = new QWidget(&window);
            part->setObjectName(QLatin1String(name));
            auto* inner = new QVBoxLayout(part);
            auto* label = new QLabel(QStringLiteral("Required disk capacity:"), part);
            label->setObjectName(QStringLiteral("caption"));
            inner->addWidget(label);
            inner->addWidget(new QPushButton(QStringLiteral("Export"), part));
            layout->addWidget(part);
        }
        layout->addWidget(new QLabel(QStringLiteral("always there"), &window));
        // Both parts are hidden before the window is first shown, so every test starts with them
        // invisible.
        part("panel")->hide();
        part("extra")->hide();
        window.resize(320, 240);
    }

    QWidget* part(const char* name) const { return window.findChild<QWidget*>(QLatin1String(name)); }

    std::unique_ptr<DeferredPolish> gate; // set up before the widgets, as a form's owner does
    // Members are destroyed in reverse order, so this window goes before the gate that watches it.
    QWidget window;
};

bool allPolished(QWidget* root)
{
    QWidgetList widgets = root->findChildren<QWidget*>();
    widgets << root;
    for (const QWidget* widget : qAsConst(widgets)) {
        if (!widget->testAttribute(Qt::WA_WState_Polished))
            return false;
    }
    return true;
}

// Not the negation of allPolished: a subtree with some polished and some unpolished widgets fails
// both.
bool nonePolished(QWidget* root)
{
    QWidgetList widgets = root->findChildren<QWidget*>();
    widgets << root;
    for (const QWidget* widget : qAsConst(widgets)) {
        if (widget->testAttribute(Qt::WA_WState_Polished))
            return false;
    }
    return true;
}

} // namespace

class tst_DeferredPolish : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void partsWaitUntilOpened();
    void partShownWithoutOpeningIsPolishedThen();
    void openedPartLooksAsIfNeverHeld();
    void otherWindowsAreNotHeld();
    void visiblePartIsPolishedWithTheWindow();
};

void tst_DeferredPolish::init()
{
    // Style sheets with a font size, a picture-free border and padding: what
    // polishing changes in size and look.
    qApp->setStyleSheet(QStringLiteral("QLabel#caption { font-size: 19px; font-weight: bold; color: #99a5bb; }"
                                       "QPushButton { border: 3px solid #467dd3; padding: 6px 14px; }"));
}

void tst_DeferredPolish::cleanup()
{
    qApp->setStyleSheet(QString());
}

void tst_DeferredPolish::partsWaitUntilOpened()
{
    Window w(true);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QVERIFY(w.window.testAttribute(Qt::WA_WState_Polished));
    QVERIFY(nonePolished(w.part("panel")));
    QVERIFY(nonePolished(w.part("extra")));
    QVERIFY(w.gate->isHeldBack(QStringLiteral("extra")));

    w.gate->open(w.part("extra"));
    QVERIFY(allPolished(w.part("extra")));
    QVERIFY(!w.gate->isHeldBack(QStringLiteral("extra")));
    QVERIFY(nonePolished(w.part("panel")));
    // Opening again, or a widget that is no part, changes nothing.
    w.gate->open(w.part("extra"));
    // The window itself is no named part, so opening it leaves "panel" held back.
    w.gate->open(&w.window);
    QVERIFY(w.gate->isHeldBack(QStringLiteral("panel")));
}

void tst_DeferredPolish::partShownWithoutOpeningIsPolishedThen()
{
    Window gated(true);
    Window plain(false);
    // Both windows go through the same steps, so any difference in the results comes from the gate
    // alone.
    for (Window* w : { &gated, &plain }) {
        w->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w->window));
        w->part("extra")->show();
    }
    QVERIFY(allPolished(gated.part("extra")));
    QVERIFY(!gated.gate->isHeldBack(QStringLiteral("extra")));
    // Laid out again with its style: the same places as never held back.
    const auto* caption = gated.part("extra")->findChild<QLabel*>(QStringLiteral("caption"));
    const auto* plainCaption = plain.part("extra")->findChild<QLabel*>(QStringLiteral("caption"));
    // QTRY_COMPARE keeps processing events until the values match or its timeout passes, because
    // the relayout after the late polish may arrive in later events.
    QTRY_COMPARE(caption->geometry(), plainCaption->geometry());
    QTRY_COMPARE(gated.part("extra")->geometry(), plain.part("extra")->geometry());
}

void tst_DeferredPolish::openedPartLooksAsIfNeverHeld()
{
    Window gated(true);
    Window plain(false);
    for (Window* w : { &gated, &plain }) {
        w->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w->window));
        // Sizes asked for while held back must not stick.
        for (QWidget* widget : w->part("extra")->findChildren<QWidget*>())
            widget->sizeHint();
        // The layout's hint is asked for as well as each widget's, so a size cached from the
        // unstyled state in either would show up in the image comparison.
        w->part("extra")->layout()->sizeHint();
        if (w->gate)
            w->gate->open(w->part("extra"));
        w->part("extra")->show();
    }
    // Flushes pending layout and paint events so both grabs show the settled state.
    QCoreApplication::processEvents();
    const QImage held = gated.window.grab().toImage();
    const QImage never = plain.window.grab().toImage();
    QCOMPARE(held.size(), never.size());
    QVERIFY(held == never);
}

void tst_DeferredPolish::otherWindowsAreNotHeld()
{
    Window gated(true);
    // Gated is built but never shown; the test checks that its gate does not hold back parts of an
    // unrelated window.
    Window other(false);
    other.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other.window));
    QVERIFY(allPolished(other.part("panel")));
}

void tst_DeferredPolish::visiblePartIsPolishedWithTheWindow()
{
    Window w(true);
    // The part is already visible when the window appears, so it is polished with the window while
    // "extra" stays held.
    w.part("panel")->show();
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QVERIFY(allPolished(w.part("panel")));
    QVERIFY(nonePolished(w.part("extra")));
}

QTEST_MAIN(tst_DeferredPolish)
#include "tst_deferredpolish.moc"
