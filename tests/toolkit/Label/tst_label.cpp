/*
 * Tests kivui::Label, EditableLabel and ColorLabel by sending them synthesized mouse and
 * enter/leave events, then checking the signals they emit, their text and style sheets, and the
 * pixels of grabbed images. The helpers build mouse events, count pure red pixels, answer a modal
 * colour dialog from a zero-delay timer, and build the expected ColorLabel style sheet. The Label
 * tests check that the shown text is the text piece followed by the punctuation piece, that
 * presses (not releases) emit clicks, and that a window may be deleted from a click handler. The
 * EditableLabel tests check red strokes drawn with the left button, and the ColorLabel tests check
 * the dialog round trip and who owns the dialog.
 */
#include "Label/ColorLabel.h"
#include "Label/EditableLabel.h"
#include "Label/Label.h"

#include <QColorDialog>
#include <QSignalSpy>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Delivers the event synchronously with sendEvent, so no event loop is needed. A move carries no
// triggering button but still lists `button` as held, so a MouseMove with LeftButton reads as a
// drag. A move passed NoButton holds nothing. A release holds nothing, because the button has just
// been let go.
void sendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, const QPoint& pos)
{
    const Qt::MouseButtons held = (type == QEvent::MouseButtonRelease) ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(
        type, pos, widget->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// Counts only exact opaque (255,0,0) pixels, so blended edge pixels are not counted. A stroke
// along row 20 from x=10 to x=30 gives 21.
int redPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == QColor(255, 0, 0))
                ++count;
        }
    }
    return count;
}

// Answers the colour dialog that the next click opens: picks `color` and
// accepts, or rejects when `color` is invalid. Records the dialog seen.
void answerColorDialog(const QColor& color, QPointer<QColorDialog>* seen)
{
    // The zero-delay timer only fires once an event loop runs. That loop is the one the modal
    // dialog runs during the click, so by then the dialog is the active modal widget.
    QTimer::singleShot(0, [color, seen] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        // A failing QVERIFY here only returns from the lambda. `seen` then stays null, and the
        // caller's QVERIFY(seen) reports the failure.
        QVERIFY(dialog);
        *seen = dialog;
        if (color.isValid()) {
            dialog->setCurrentColor(color);
            dialog->accept();
        } else {
            // Picks green before rejecting, so a label that took the dialog's current colour
            // despite the rejection would fail its colour check.
            dialog->setCurrentColor(Qt::green);
            dialog->reject();
        }
    });
}

// The expected sheet has a 1px border in the complementary colour, 255 minus each channel. For
// example (10,20,30) gives a border of rgb(245,235,225), and white gives a black border.
QString colorSheet(int r, int g, int b)
{
    return QStringLiteral("background-color:rgb(%1,%2,%3);border-width:1px;border-style: solid;"
                          "border-color: rgb(%4,%5,%6);")
        .arg(r)
        .arg(g)
        .arg(b)
        .arg(255 - r)
        .arg(255 - g)
        .arg(255 - b);
}

} // namespace

class tst_Label : public QObject
{
    Q_OBJECT

private slots:
    void showsTextFollowedByPunctuation_data();
    void showsTextFollowedByPunctuation();
    void piecesAreProperties();
    void baseSetTextIsReplacedByNextSetter();
    void reportsPressesNotReleases();
    void doubleClickReportsOneClickAndOneDoubleClick();
    void reportsEnterAndLeave();
    void windowMayCloseFromItsClick_data();
    void windowMayCloseFromItsClick();

    void editableLabelDrawsLeftButtonStrokes();
    void editableLabelIgnoresOtherButtons();
    void editableLabelPreviewChangeKeepsStrokeInProgress();
    void editableLabelCursorFollowsMouse();

    void colorLabelStartsWhite();
    void colorLabelSetColor();
    void colorLabelDialogAcceptedAppliesColor();
    void colorLabelDialogCancelledKeepsColorAndReusesDialog();
    void colorLabelDisabledOpensNothing();
};

void tst_Label::showsTextFollowedByPunctuation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("punctuation");
    QTest::addColumn<QString>("shown");

    // The shown text is the two pieces joined with no separator. Any space must come from the
    // punctuation itself, as the "spaced punctuation" row shows.
    QTest::newRow("both") << "Name"
                          << ":"
                          << "Name:";
    QTest::newRow("empty punctuation") << "Name"
                                       << ""
                                       << "Name";
    QTest::newRow("empty text") << ""
                                << ":"
                                << ":";
    QTest::newRow("spaced punctuation") << "Counts"
                                        << " :"
                                        << "Counts :";
}

void tst_Label::showsTextFollowedByPunctuation()
{
    QFETCH(QString, text);
    QFETCH(QString, punctuation);
    QFETCH(QString, shown);

    kivui::Label label;
    label.SetText(text);
    label.SetPunctuation(punctuation);
    // text() is QLabel's displayed string, while GetText and GetPunctuation return the two pieces
    // separately.
    QCOMPARE(label.text(), shown);
    QCOMPARE(label.GetText(), text);
    QCOMPARE(label.GetPunctuation(), punctuation);

    // Changing one piece keeps the other.
    label.SetText(QStringLiteral("Other"));
    QCOMPARE(label.text(), QStringLiteral("Other") + punctuation);

    // Building with text must behave exactly like calling SetText afterwards.
    kivui::Label built(text);
    built.SetPunctuation(punctuation);
    QCOMPARE(built.text(), shown);
}

void tst_Label::piecesAreProperties()
{
    kivui::Label label;
    // setProperty returns true only for declared Q_PROPERTY names. For an undeclared name it adds
    // a dynamic property and returns false.
    QVERIFY(label.setProperty("strText", QStringLiteral("Bit Rate")));
    QVERIFY(label.setProperty("strPunctuation", QStringLiteral(" :")));
    QCOMPARE(label.text(), QStringLiteral("Bit Rate :"));
    QCOMPARE(label.property("strText").toString(), QStringLiteral("Bit Rate"));
    QCOMPARE(label.property("strPunctuation").toString(), QStringLiteral(" :"));
}

void tst_Label::baseSetTextIsReplacedByNextSetter()
{
    kivui::Label label(QStringLiteral("Scene"));
    // Calling QLabel's own setText changes only the display and leaves the stored text piece
    // alone. The next piece setter then rebuilds the display from the stored pieces and drops the
    // free text.
    label.setText(QStringLiteral("free text"));
    QCOMPARE(label.GetText(), QStringLiteral("Scene"));
    label.SetPunctuation(QStringLiteral(":"));
    QCOMPARE(label.text(), QStringLiteral("Scene:"));
}

void tst_Label::reportsPressesNotReleases()
{
    kivui::Label label(QStringLiteral("click"));
    label.resize(80, 20);
    QSignalSpy clicked(&label, &kivui::Label::SignalMouseClicked);

    // A right-button press counts as a click, and the count rises on the press itself.
    sendMouse(&label, QEvent::MouseButtonPress, Qt::RightButton, QPoint(5, 5));
    QCOMPARE(clicked.count(), 1);
    // Released outside: the press already counted, the release adds nothing.
    sendMouse(&label, QEvent::MouseButtonRelease, Qt::RightButton, QPoint(200, 200));
    QCOMPARE(clicked.count(), 1);
}

void tst_Label::doubleClickReportsOneClickAndOneDoubleClick()
{
    kivui::Label label(QStringLiteral("double"));
    label.resize(80, 20);
    QSignalSpy clicked(&label, &kivui::Label::SignalMouseClicked);
    QSignalSpy doubleClicked(&label, &kivui::Label::SignalDoubleClicked);

    // What the platform delivers for a double click.
    sendMouse(&label, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5));
    sendMouse(&label, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 5));
    // The double-click event stands in for the second press. It must emit only the double-click
    // signal, not a second click.
    sendMouse(&label, QEvent::MouseButtonDblClick, Qt::LeftButton, QPoint(5, 5));
    sendMouse(&label, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 5));

    QCOMPARE(clicked.count(), 1);
    QCOMPARE(doubleClicked.count(), 1);
}

void tst_Label::windowMayCloseFromItsClick_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("click") << false;
    QTest::newRow("double click") << true;
}

// A client closes the label's window from the label's click signal, as a
// "close" link does: nothing runs on the deleted label after the signal.
void tst_Label::windowMayCloseFromItsClick()
{
    QFETCH(bool, doubleClick);
    // The QPointer becomes null once the window is destroyed, which is how the end of the test
    // sees the deletion.
    QPointer<QWidget> window = new QWidget;
    auto* layout = new QVBoxLayout(window);
    auto* label = new kivui::Label(window);
    label->setText(QStringLiteral("Close"));
    layout->addWidget(label);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Deletes the window, and with it the label, while the label is still emitting its signal.
    const auto close = [&window] { delete window; };
    if (doubleClick)
        connect(label, &kivui::Label::SignalDoubleClicked, close);
    else
        connect(label, &kivui::Label::SignalMouseClicked, close);
    // Events go through the window handle, so they follow Qt's real dispatch path down to the
    // label rather than a direct sendEvent.
    QWindow* handle = window->windowHandle();
    // Window-handle events take window coordinates, so the label's centre is mapped into the
    // window.
    const QPoint on = label->mapTo(window, label->rect().center());
    if (doubleClick)
        QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, on);
    else
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, on);
    // The test passes only if the window was deleted. Any touch of the deleted label afterwards
    // would crash instead.
    QVERIFY(!window);
}

void tst_Label::reportsEnterAndLeave()
{
    kivui::Label label;
    QSignalSpy entered(&label, &kivui::Label::SignalMouseEnter);
    QSignalSpy left(&label, &kivui::Label::SignalMouseLeave);

    // The three points are the local, window and screen positions.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&label, &enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&label, &leave);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(left.count(), 1);
}

void tst_Label::editableLabelDrawsLeftButtonStrokes()
{
    kivui::EditableLabel label;
    label.resize(60, 40);
    QCOMPARE(redPixels(label.grab().toImage()), 0);
    QSignalSpy clicked(&label, &kivui::Label::SignalMouseClicked);

    sendMouse(&label, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(10, 20));
    // With the left button held, this move draws a segment from the press point (10,20) to
    // (30,20).
    sendMouse(&label, QEvent::MouseMove, Qt::LeftButton, QPoint(30, 20));
    // Drawn while the button is still down.
    const QImage during = label.grab().toImage();
    QCOMPARE(during.pixelColor(20, 20), QColor(255, 0, 0));
    sendMouse(&label, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(30, 20));

    // Moves without a pressed left button draw nothing.
    sendMouse(&label, QEvent::MouseMove, Qt::NoButton, QPoint(50, 35));

    const QImage after = label.grab().toImage();
    QCOMPARE(after.pixelColor(10, 20), QColor(255, 0, 0));
    QCOMPARE(after.pixelColor(30, 20), QColor(255, 0, 0));
    // The plain move from (30,20) to (50,35) would cross (40,28), since 20+0.75*10 is about 28, so
    // this pixel shows that the move drew nothing.
    QVERIFY(after.pixelColor(40, 28) != QColor(255, 0, 0));
    QCOMPARE(redPixels(after), 21);
    // EditableLabel still reports the press as one click, as Label does.
    QCOMPARE(clicked.count(), 1);
}

void tst_Label::editableLabelIgnoresOtherButtons()
{
    kivui::EditableLabel label;
    label.resize(60, 40);
    QSignalSpy clicked(&label, &kivui::Label::SignalMouseClicked);

    sendMouse(&label, QEvent::MouseButtonPress, Qt::RightButton, QPoint(10, 10));
    sendMouse(&label, QEvent::MouseMove, Qt::RightButton, QPoint(40, 10));
    sendMouse(&label, QEvent::MouseButtonRelease, Qt::RightButton, QPoint(40, 10));

    // A right press still emits a click, but the right-button drag leaves no red pixel.
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(redPixels(label.grab().toImage()), 0);
}

void tst_Label::editableLabelPreviewChangeKeepsStrokeInProgress()
{
    kivui::EditableLabel label;
    label.resize(60, 40);

    sendMouse(&label, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5));
    sendMouse(&label, QEvent::MouseMove, Qt::LeftButton, QPoint(25, 5));
    sendMouse(&label, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(25, 5));

    sendMouse(&label, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 30));
    sendMouse(&label, QEvent::MouseMove, Qt::LeftButton, QPoint(25, 30));
    // invokeMethod by name reaches only slots and invokables, and returns false otherwise. It is
    // called here while the second stroke is still in progress.
    QVERIFY(QMetaObject::invokeMethod(&label, "OnPreviewChanged"));

    QImage image = label.grab().toImage();
    // The finished first stroke on row 5 is cleared, but the stroke in progress on row 30 stays
    // and survives the release.
    QVERIFY(image.pixelColor(15, 5) != QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(15, 30), QColor(255, 0, 0));

    sendMouse(&label, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(25, 30));
    image = label.grab().toImage();
    QCOMPARE(image.pixelColor(15, 30), QColor(255, 0, 0));
}

void tst_Label::editableLabelCursorFollowsMouse()
{
    kivui::EditableLabel label;
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&label, &enter);
    // The pixmap is null when the skin's resource is not built in, so the expected cursor depends
    // on it.
    const QPixmap pen(QStringLiteral(":/Tavrin/Tree/Images/Public/Control/Tree/EditPen.png"));
    if (pen.isNull()) {
        // Without the skin's pen picture the arrow stays.
        QCOMPARE(label.cursor().shape(), Qt::ArrowCursor);
    } else {
        QCOMPARE(label.cursor().shape(), Qt::BitmapCursor);
        // The hotspot sits 7 pixels in and 4 pixels above the pen's bottom edge. A 16-pixel-tall
        // pen gives (7,12).
        QCOMPARE(label.cursor().hotSpot(), QPoint(7, pen.height() - 4));
    }

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&label, &leave);
    QCOMPARE(label.cursor().shape(), Qt::ArrowCursor);
}

void tst_Label::colorLabelStartsWhite()
{
    kivui::ColorLabel label;
    // Starts at zero, so a GetColor that wrote nothing would not read as white.
    int r = 0, g = 0, b = 0;
    label.GetColor(r, g, b);
    QCOMPARE(QColor(r, g, b), QColor(Qt::white));
    QCOMPARE(label.styleSheet(), colorSheet(255, 255, 255));
    QCOMPARE(label.alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
}

void tst_Label::colorLabelSetColor()
{
    kivui::ColorLabel label;
    label.SetColor(255, 0, 0);
    QCOMPARE(label.styleSheet(),
        QStringLiteral(
            "background-color:rgb(255,0,0);border-width:1px;border-style: solid;border-color: rgb(0,255,255);"));
    // Starts at -1, so any channel that GetColor left unwritten shows up.
    int r = -1, g = -1, b = -1;
    label.GetColor(r, g, b);
    QCOMPARE(r, 255);
    QCOMPARE(g, 0);
    QCOMPARE(b, 0);

    label.resize(30, 20);
    const QImage image = label.grab().toImage();
    QCOMPARE(image.pixelColor(15, 10), QColor(255, 0, 0));
    // Column 0 is the 1px border, drawn in cyan, the complement of red.
    QCOMPARE(image.pixelColor(0, 10), QColor(0, 255, 255));
}

void tst_Label::colorLabelDialogAcceptedAppliesColor()
{
    kivui::ColorLabel label;
    label.resize(30, 20);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));

    QPointer<QColorDialog> seen;
    answerColorDialog(QColor(10, 20, 30), &seen);
    // mouseClick returns only after the dialog that the click opened has been answered and closed.
    QTest::mouseClick(&label, Qt::LeftButton);
    QVERIFY(seen);

    int r = 0, g = 0, b = 0;
    label.GetColor(r, g, b);
    QCOMPARE(QColor(r, g, b), QColor(10, 20, 30));
    QCOMPARE(label.styleSheet(), colorSheet(10, 20, 30));
    // A window of its own.
    QVERIFY(!seen->parent());
}

void tst_Label::colorLabelDialogCancelledKeepsColorAndReusesDialog()
{
    QPointer<QColorDialog> first;
    QPointer<QColorDialog> second;
    {
        kivui::ColorLabel label;
        label.SetColor(1, 2, 3);
        label.resize(30, 20);
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));

        // An invalid colour makes the helper reject the dialog.
        answerColorDialog(QColor(), &first);
        QTest::mouseClick(&label, Qt::LeftButton);
        answerColorDialog(QColor(), &second);
        QTest::mouseClick(&label, Qt::LeftButton);

        QVERIFY(first);
        // Both clicks saw the same dialog object, so the label keeps one dialog across openings.
        QCOMPARE(second.data(), first.data());
        int r = 0, g = 0, b = 0;
        label.GetColor(r, g, b);
        QCOMPARE(QColor(r, g, b), QColor(1, 2, 3));
        QCOMPARE(label.styleSheet(), colorSheet(1, 2, 3));
    }
    // The label owns its dialog.
    QVERIFY(!first);
}

void tst_Label::colorLabelDisabledOpensNothing()
{
    kivui::ColorLabel label;
    label.setEnabled(false);
    // Closes a dialog that should not have opened, so a fault fails instead of hanging.
    bool dialogOpened = false;
    // Polls every 10 ms, so a wrongly opened modal dialog would be rejected from inside its own
    // loop.
    QTimer guard;
    connect(&guard, &QTimer::timeout, [&dialogOpened] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialogOpened = true;
            dialog->reject();
        }
    });
    guard.start(10);
    // Emits the click signal directly, because a disabled widget receives no mouse events. This
    // checks that the label's own handler honours the disabled state.
    emit label.SignalMouseClicked();
    QVERIFY(!dialogOpened);
    int r = 0, g = 0, b = 0;
    label.GetColor(r, g, b);
    QCOMPARE(QColor(r, g, b), QColor(Qt::white));
}

// QTEST_MAIN creates the application object the widgets need and runs each private slot. The moc
// include supplies the meta-object for this file's test class.
QTEST_MAIN(tst_Label)
#include "tst_label.moc"
