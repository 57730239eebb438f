// A version-40 symbol drawn at 1000 px: QtQrEncode::QRCode against a QImage of
// the same format filled white and then module by module with
// QPainter::fillRect.
// Prints the line "ratio qr: R (ours A ms, peer B ms)", R our time over the peer's.

#include "Widgets/QtQrEncode.h"

#include "TestSupport/TestSupport.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QVector>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

const int Repetitions = 20;
const int Size = 1000;

QImage fillModules(const QVector<bool>& dark, int modules)
{
    QImage image(Size, Size, QImage::Format_Mono);
    QPainter painter(&image);
    painter.fillRect(0, 0, Size, Size, Qt::white);
    const int cell = Size / modules;
    for (int i = 0; i < modules; ++i) {
        for (int j = 0; j < modules; ++j) {
            if (dark.at(i * modules + j))
                painter.fillRect(j * cell, i * cell, cell, cell, Qt::black);
        }
    }
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    // 2953 bytes: the most a version-40 symbol holds at level L.
    kivui::QtQrEncode encoder;
    encoder.setString(QString(2953, QLatin1Char('q')));
    const int modules = encoder.QRWidth();
    if (modules != 177) {
        std::fprintf(stderr, "expected a version-40 symbol, got %d modules\n", modules);
        return 1;
    }
    const QImage map = encoder.QRCode(modules);
    QVector<bool> dark(modules * modules);
    for (int i = 0; i < modules; ++i) {
        for (int j = 0; j < modules; ++j)
            dark[i * modules + j] = qGray(map.pixel(j, i)) < 128;
    }

    QImage ours;
    QImage peer;
    const double oursMs = TestSupport::minimumMs(Repetitions, [&] { ours = encoder.QRCode(Size); });
    const double peerMs = TestSupport::minimumMs(Repetitions, [&] { peer = fillModules(dark, modules); });
    if (ours.convertToFormat(QImage::Format_RGB32) != peer.convertToFormat(QImage::Format_RGB32))
        std::fprintf(stderr, "images differ\n");
    std::printf("version 40 at %d px: ours %.2f ms, fillRect %.2f ms\n", Size, oursMs, peerMs);
    TestSupport::printRatio("qr", oursMs, peerMs);
    return 0;
}
