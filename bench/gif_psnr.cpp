// gif_psnr GIF SOURCE...: decodes every frame of an animated GIF as a
// player shows it and prints the mean PSNR of the frames against the source
// pictures (in order, one per frame), over red, green and blue.

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QTextStream>

#include <cmath>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QTextStream out(stdout), err(stderr);
    if (args.size() < 2) {
        err << "usage: gif_psnr GIF SOURCE...\n";
        return 2;
    }
    QImageReader reader(args[0]);
    double sum = 0;
    int frames = 0;
    for (; frames < args.size() - 1; ++frames) {
        const QImage shown = reader.read().convertToFormat(QImage::Format_RGB32);
        const QImage source = QImage(args[frames + 1]).convertToFormat(QImage::Format_RGB32);
        if (shown.isNull() || source.isNull() || shown.size() != source.size()) {
            err << "frame " << frames << ": missing or of another size than " << args[frames + 1] << '\n';
            return 1;
        }
        double squares = 0;
        for (int y = 0; y < source.height(); ++y) {
            const QRgb *a = reinterpret_cast<const QRgb *>(shown.constScanLine(y));
            const QRgb *b = reinterpret_cast<const QRgb *>(source.constScanLine(y));
            for (int x = 0; x < source.width(); ++x) {
                const int dr = qRed(a[x]) - qRed(b[x]), dg = qGreen(a[x]) - qGreen(b[x]),
                          db = qBlue(a[x]) - qBlue(b[x]);
                squares += dr * dr + dg * dg + db * db;
            }
        }
        const double mse = squares / (3.0 * source.width() * source.height());
        sum += mse > 0 ? 10 * std::log10(255.0 * 255.0 / mse) : 99.0;
    }
    if (reader.canRead()) {
        err << args[0] << " has more frames than sources\n";
        return 1;
    }
    out << "frames " << frames << " psnr " << QString::number(sum / frames, 'f', 2) << '\n';
    return 0;
}
