/*
 * A Qt Test suite that checks the image view widget against the model behind it. The widget's
 * screen must match the model's own bitmap render, repaint only where something changed, and draw
 * handle frames on screen only. Mouse events must report their buttons, modifiers and the layer
 * under the pointer. The model's display state must follow zoom, scrolling, fitting and photo
 * size. Each test gets a fresh model holding a 120 × 80 photo and a widget over it from init;
 * layers are added before Show so that the first paint already includes them.
 */
#include "platform/LayerCompositor.h"
#include "platform/ui/ImageViewWidget.h"

#include <QtTest>
#include <QtWidgets>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

constexpr TColor32 Red = Color32(230, 20, 20), Blue = Color32(20, 40, 230);

// A photo whose neighbouring pixels all differ, some of them with alpha 0
// (the photo shows opaque whatever its alpha).
void FillPhoto(TBitmap32 &photo, int w, int h)
{
    // Alpha is 0 wherever (x + y) is a multiple of 3, as at (0, 0), (1, 2) and (3, 0), and 255
    // elsewhere, so the transparent pixels are scattered all over the photo.
    photo.SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            photo.ScanLine(y)[x] = Color32(x * 2, y * 3, (x * 7 + y * 5) & 0xFF, (x + y) % 3 ? 255 : 0);
}

// The draw-stage scenes pass dmTransparent together with a fill of the key colour, so the stage
// starts out with nothing to show.
std::unique_ptr<TBitmap32> Filled(int w, int h, TColor32 color, TDrawMode mode = dmOpaque)
{
    auto bitmap = std::make_unique<TBitmap32>(w, h);
    bitmap->Clear(color);
    bitmap->SetDrawMode(mode);
    return bitmap;
}

// The layer takes ownership of the bitmap, and the location is in photo coordinates and need not
// match the bitmap's size: a 5 × 5 fill placed at 50 × 50 is stretched. The reference is returned
// so callers can go on to hide it, key it or frame it.
TImageLayer &BitmapLayer(TImgView32 &view, QRectF location, std::unique_ptr<TBitmap32> bitmap,
                         TLayerRole role = lrSticker)
{
    TImageLayer &layer = view.AddLayer(lkBitmap, role);
    layer.SetBitmap(std::move(bitmap));
    layer.SetLocation(location);
    return layer;
}

// The drawing tools' stage over the whole photo: its key colour left out.
void DrawStage(TImgView32 &view, std::unique_ptr<TBitmap32> pixels)
{
    // The stage spans the whole 120 × 80 photo that init creates.
    BitmapLayer(view, QRectF(0, 0, 120, 80), std::move(pixels), lrDrawStage).SetTransparentColor(DrawStageKeyColor);
}

// A caption: antialiased text and an outline, both scaled like the photo.
class TCaptionPainter : public TLayerPainter {
public:
    // The pen width and font size follow scale: at 1:1 the pen is 2.5 pixels and the text 14
    // pixels, and at 0.55 the font truncates to 7.
    void Paint(QPainter &painter, const QRectF &where, double scale) const override
    {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setPen(QPen(QColor(250, 250, 40), 2.5 * scale));
        // Half of a 2.5 pixel pen is 1.25 pixels, so at 1:1 the outline stays inside where after
        // the 2 pixel inset.
        painter.drawEllipse(where.adjusted(2, 2, -2, -2));
        QFont font = painter.font();
        font.setPixelSize(int(14 * scale));
        painter.setFont(font);
        painter.setPen(QColor(255, 255, 255, 200));
        painter.drawText(where, Qt::AlignCenter, QStringLiteral("Vellumi 글"));
    }
};

// A blended sticker whose alpha runs across it, drawn at master alpha 150.
std::unique_ptr<TBitmap32> Sticker(int w, int h)
{
    auto bitmap = std::make_unique<TBitmap32>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bitmap->ScanLine(y)[x] = Color32(200, 60 + y * 4, 30, x * 255 / (w - 1));
    bitmap->SetDrawMode(dmBlend);
    bitmap->SetMasterAlpha(150);
    return bitmap;
}

// Paint events of the viewport: the rectangles Qt asked to repaint.
class TPaintLog : public QObject {
public:
    // Paints that happen before the log is made are not counted, so tests create it only after the
    // first paint has settled.
    explicit TPaintLog(QWidget *viewport) { viewport->installEventFilter(this); }
    QRegion Painted;
    int Count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            Painted += static_cast<QPaintEvent *>(event)->region();
            ++Count;
        }
        // Returning false lets the viewport still handle every paint it is sent.
        return false;
    }
};

// What the window system holds of the viewport now, without asking the
// widget to paint again.
QImage OnScreen(QWidget *viewport)
{
    QWidget *window = viewport->window();
    // Reading back the window system's copy shows what partial repaints actually left there, where
    // grab() would have the widget paint everything afresh.
    const QImage whole = window->screen()->grabWindow(window->winId()).toImage();
    return whole.copy(QRect(viewport->mapTo(window, QPoint(0, 0)), viewport->size()));
}

// The first pixel where the picture on screen, with the photo's top-left at
// origin, differs from the rendered picture in red, green or blue; empty
// when they agree.
QString FirstDifference(const QImage &screen, QPoint origin, const TBitmap32 &rendered)
{
    for (int y = 0; y < rendered.Height(); ++y)
        for (int x = 0; x < rendered.Width(); ++x) {
            // Alpha is masked off on both sides, since the screen is opaque and the photo shows
            // opaque whatever its alpha. A mismatch is reported in zero-padded hex.
            const QRgb seen = screen.pixel(origin + QPoint(x, y)) & 0xFFFFFF;
            const QRgb want = rendered.Pixel(x, y) & 0xFFFFFF;
            if (seen != want)
                return QStringLiteral("(%1, %2): screen %3, rendered %4")
                    .arg(x)
                    .arg(y)
                    .arg(seen, 6, 16, QLatin1Char('0'))
                    .arg(want, 6, 16, QLatin1Char('0'));
        }
    return {};
}

// Every pixel of the image outside picture must have RGB zero.
bool AllBlackOutside(const QImage &screen, const QRect &picture)
{
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            if (!picture.contains(x, y) && (screen.pixel(x, y) & 0xFFFFFF) != 0)
                return false;
    return true;
}

using TScene = std::function<void(TImgView32 &)>;

} // namespace

// Registering TScene lets it serve as a QTest data column.
Q_DECLARE_METATYPE(TScene)

class ImageViewWidgetTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TImgView32> FModel;
    // The widget is built over *FModel, so cleanup destroys the widget before the model.
    std::unique_ptr<TImgViewWidget> FWidget;

    // A 120 × 80 photo at 1:1, centred in a 200 × 150 view from (40, 35).
    void Show()
    {
        FWidget->resize(200, 150);
        FWidget->show();
        QVERIFY(QTest::qWaitForWindowExposed(FWidget.get()));
    }
    QPoint Origin() const { return FWidget->PictureOrigin().toPoint(); }

private Q_SLOTS:
    void init()
    {
        FModel = std::make_unique<TImgView32>();
        FillPhoto(FModel->Bitmap(), 120, 80);
        FWidget = std::make_unique<TImgViewWidget>(*FModel);
    }

    void cleanup()
    {
        FWidget.reset();
        FModel.reset();
    }

    void screenShowsTheRenderedPicture_data()
    {
        // Each row's lambda adds its layers to the model before the widget is shown.
        QTest::addColumn<TScene>("scene");
        QTest::newRow("caption painter") << TScene([](TImgView32 &view) {
            TImageLayer &caption = view.AddLayer(lkPositioned, lrTextBox);
            caption.SetPainter(std::make_shared<TCaptionPainter>());
            caption.SetLocation(QRectF(10.5, 12.25, 90, 40));
        });
        QTest::newRow("blended sticker") << TScene([](TImgView32 &view) {
            BitmapLayer(view, QRectF(30, 20, 64, 40), Sticker(64, 40));
            // Stretched to a fractional place.
            BitmapLayer(view, QRectF(5.5, 50.5, 33, 21), Sticker(11, 7));
        });
        QTest::newRow("draw stage") << TScene([](TImgView32 &view) {
            // A stage that is all key colour, plus an empty positioned layer: neither should
            // change the picture.
            DrawStage(view, Filled(120, 80, DrawStageKeyColor, dmTransparent));
            view.AddLayer(lkPositioned);
        });
        QTest::newRow("draw stage with strokes") << TScene([](TImgView32 &view) {
            auto pixels = Filled(120, 80, DrawStageKeyColor, dmTransparent);
            pixels->FillRect(10, 10, 60, 14, Blue);
            // Red with its alpha byte cleared.
            pixels->FillRect(70, 30, 74, 70, Red & 0x00FFFFFF);
            DrawStage(view, std::move(pixels));
        });
        QTest::newRow("stacked, with hidden ones") << TScene([](TImgView32 &view) {
            BitmapLayer(view, QRectF(0, 0, 50, 50), Filled(5, 5, Red));
            BitmapLayer(view, QRectF(20, 10, 64, 40), Sticker(64, 40));
            // The two covers are left out in two different ways, and neither may show blue in the
            // render or on screen.
            BitmapLayer(view, QRectF(0, 0, 120, 80), Filled(1, 1, Blue)).SetHidden(true);
            BitmapLayer(view, QRectF(0, 0, 120, 80), Filled(1, 1, Blue)).SetVisible(false);
            TImageLayer &caption = view.AddLayer(lkPositioned, lrTextBox);
            caption.SetPainter(std::make_shared<TCaptionPainter>());
            caption.SetLocation(QRectF(25, 25, 90, 40));
            DrawStage(view, Filled(120, 80, DrawStageKeyColor, dmTransparent));
        });
    }

    void screenShowsTheRenderedPicture()
    {
        QFETCH(TScene, scene);
        scene(*FModel);
        Show();
        QCOMPARE(Origin(), QPoint(40, 35));
        TBitmap32 rendered;
        FModel->RenderViewToBitmap(rendered);

        // The draw stage's key colour shows nowhere (the photo never has it).
        QVERIFY(std::none_of(rendered.Bits(), rendered.Bits() + rendered.PixelCount(),
                             [](TColor32 c) { return (c & 0xFFFFFF) == (DrawStageKeyColor & 0xFFFFFF); }));

        const QImage grabbed = FWidget->viewport()->grab().toImage();
        QCOMPARE(FirstDifference(grabbed, Origin(), rendered), QString());
        // The 120 × 80 picture sits at (40, 35), and everything around it must stay black.
        QVERIFY(AllBlackOutside(grabbed, QRect(Origin(), QSize(120, 80))));

        // Repainting pieces at a time composes the same picture: a whole
        // repaint, then two overlapping pieces.
        TPaintLog log(FWidget->viewport());
        // Painting is queued, so the test waits for a paint to arrive before going on.
        FModel->Changed();
        QTRY_VERIFY(log.Count > 0);
        const int painted = log.Count;
        // The two pieces overlap in x 90 to 109 and y 60 to 69, so that region is painted twice.
        FWidget->viewport()->update(QRect(50, 40, 60, 30));
        FWidget->viewport()->update(QRect(90, 60, 41, 33));
        QTRY_VERIFY(log.Count > painted);
        // OnScreen is used rather than grab so that what is checked is the result of these partial
        // repaints.
        QCOMPARE(FirstDifference(OnScreen(FWidget->viewport()), Origin(), rendered), QString());
    }

    void framesShowOnScreenOnly()
    {
        TImageLayer &sticker = BitmapLayer(*FModel, QRectF(20, 20, 40, 30), Filled(40, 30, Blue));
        TImageLayer &frame = FModel->AddLayer(lkRubberBand, lrHandleFrame);
        // The frame is tied to the sticker through its Child identity and sits at the same place.
        frame.Frame()->Child = sticker.Identity();
        frame.SetLocation(sticker.Location());
        TImageLayer &selection = FModel->AddLayer(lkRubberBand, lrSelectionFrame);
        selection.SetLocation(QRectF(70, 10, 30, 30));
        selection.SetHidden(true);
        Show();

        TBitmap32 rendered;
        FModel->RenderViewToBitmap(rendered);
        // The render leaves out both frames: the sticker shows at its corner and along its top
        // edge, and at (70, 10) the photo shows opaque.
        QCOMPARE(rendered.Pixel(20, 20), Blue);
        QCOMPARE(rendered.Pixel(40, 20), Blue);
        QCOMPARE(rendered.Pixel(70, 10), FModel->Bitmap().Pixel(70, 10) | 0xFF000000u);

        const QImage screen = FWidget->viewport()->grab().toImage();
        const QPoint o = Origin();
        const int h = frame.Frame()->HandleSize;
        // Handles white on the corners and the middle of the sides, the
        // frame line black along the edge pixels between them.
        QCOMPARE(screen.pixel(o + QPoint(20, 20)), qRgb(255, 255, 255));
        QCOMPARE(screen.pixel(o + QPoint(59, 49)), qRgb(255, 255, 255));
        QCOMPARE(screen.pixel(o + QPoint(39, 20)), qRgb(255, 255, 255));
        QCOMPARE(screen.pixel(o + QPoint(20 - h, 20 - h)), qRgb(0, 0, 0));
        QCOMPARE(screen.pixel(o + QPoint(30, 20)), qRgb(0, 0, 0));
        QCOMPARE(screen.pixel(o + QPoint(59, 30)), qRgb(0, 0, 0));
        // The pixel just inside the top edge shows the sticker's blue, converted to an opaque
        // QRgb.
        QCOMPARE(screen.pixel(o + QPoint(30, 21)), QColor::fromRgba(Blue).rgb());
        // The hidden selection frame shows on neither.
        QCOMPARE(screen.pixel(o + QPoint(70, 10)) & 0xFFFFFF, rendered.Pixel(70, 10) & 0xFFFFFF);
        QCOMPARE(screen.pixel(o + QPoint(85, 10)) & 0xFFFFFF, rendered.Pixel(85, 10) & 0xFFFFFF);

        // Away from the frame the two agree pixel for pixel.
        frame.SetVisible(false);
        // With the frame hidden, the whole viewport must match the render.
        QCOMPARE(FirstDifference(FWidget->viewport()->grab().toImage(), o, rendered), QString());
    }

    void movingALayerRepaintsOnlyAroundIt()
    {
        TImageLayer &sticker = BitmapLayer(*FModel, QRectF(20, 20, 30, 20), Sticker(30, 20));
        TImageLayer &frame = FModel->AddLayer(lkRubberBand, lrHandleFrame);
        frame.Frame()->Child = sticker.Identity();
        frame.SetLocation(sticker.Location());
        Show();
        // The pause lets the first paints finish before the log starts counting.
        QTest::qWait(20);
        TPaintLog log(FWidget->viewport());

        sticker.SetLocation(QRectF(23, 18, 30, 20));
        QTRY_VERIFY(log.Count > 0);
        QTest::qWait(20);
        // Old and new place with the handles' reach, and nothing far away.
        const QRect moved = QRect(Origin() + QPoint(20, 18), QSize(33, 22));
        const int reach = int(HandleReach(*frame.Frame())), h = frame.Frame()->HandleSize;
        // The painted area may reach past the union by the handles' reach plus one pixel on each
        // side.
        const QRect allowed = moved.adjusted(-reach - 1, -reach - 1, reach + 1, reach + 1);
        QVERIFY2(allowed.contains(log.Painted.boundingRect()),
                 qPrintable(QStringLiteral("painted %1,%2 %3x%4")
                                .arg(log.Painted.boundingRect().x())
                                .arg(log.Painted.boundingRect().y())
                                .arg(log.Painted.boundingRect().width())
                                .arg(log.Painted.boundingRect().height())));
        // It must also cover at least the union grown by one handle size.
        QVERIFY(log.Painted.boundingRect().contains(moved.adjusted(-h, -h, h, h)));

        // What is on screen is the whole picture as it now is.
        const int painted = log.Count;
        // Hiding the frame causes a repaint, after which the screen has nothing the render leaves
        // out.
        frame.SetVisible(false);
        QTRY_VERIFY(log.Count > painted);
        TBitmap32 rendered;
        FModel->RenderViewToBitmap(rendered);
        QCOMPARE(FirstDifference(OnScreen(FWidget->viewport()), Origin(), rendered), QString());

        // Changes gathered while updating are repainted once, at the end.
        log.Painted = QRegion();
        log.Count = 0;
        // Changes made between BeginUpdate and EndUpdate cause no paint until EndUpdate. After it
        // comes a paint whose region spans the whole viewport, because the photo itself changed.
        FModel->BeginUpdate();
        sticker.SetLocation(QRectF(60, 40, 30, 20));
        FModel->Bitmap().Changed();
        QTest::qWait(20);
        QCOMPARE(log.Count, 0);
        FModel->EndUpdate();
        QTRY_VERIFY(log.Count > 0);
        QCOMPARE(log.Painted.boundingRect(), FWidget->viewport()->rect());
    }

    void mouseEventsCarryButtonsKeysAndTheLayerUnderThePointer()
    {
        TImageLayer &sticker = BitmapLayer(*FModel, QRectF(20, 20, 30, 20), Filled(30, 20, Blue));
        // The placeholder covers the whole photo but takes no hits, so presses off the sticker
        // report no layer.
        TImageLayer &placeholder = BitmapLayer(*FModel, QRectF(0, 0, 120, 80), Filled(1, 1, Red), lrDrawing);
        placeholder.SetHitTest(false);
        Show();
        QList<std::pair<QString, TCanvasEvent>> events;
        // Each recorded pair keeps the slot's name together with a copy of the event.
        auto record = [&events](const char *name) {
            return [&events, name](const TCanvasEvent &e) { events.append({QString::fromLatin1(name), e}); };
        };
        connect(FWidget.get(), &TImgViewWidget::CanvasMouseDown, this, record("down"));
        connect(FWidget.get(), &TImgViewWidget::CanvasMouseMove, this, record("move"));
        connect(FWidget.get(), &TImgViewWidget::CanvasMouseUp, this, record("up"));
        connect(FWidget.get(), &TImgViewWidget::CanvasDoubleClick, this, record("double"));
        QWidget *viewport = FWidget->viewport();
        const QPoint onSticker = Origin() + QPoint(25, 30), offSticker = Origin() + QPoint(90, 10);

        QTest::mousePress(viewport, Qt::LeftButton, Qt::ShiftModifier, onSticker);
        // The move is built by hand so that it carries the held left button and Shift.
        QMouseEvent drag(QEvent::MouseMove, offSticker, viewport->mapToGlobal(offSticker), Qt::NoButton,
                         Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(viewport, &drag);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::ShiftModifier, offSticker);
        QTest::mousePress(viewport, Qt::RightButton, Qt::ControlModifier, offSticker);
        QTest::mouseRelease(viewport, Qt::RightButton, Qt::ControlModifier, offSticker);
        // A double click: press, release, the double click as the second press, release.
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, onSticker);
        QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, onSticker);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, onSticker);

        // Button is the button that changed, and Buttons those held after the event: a move
        // changes none, and a release leaves none held.
        const struct {
            const char *name;
            Qt::MouseButton button;
            Qt::MouseButtons buttons;
            Qt::KeyboardModifiers keys;
            QPoint at;
            TImageLayer *layer;
        } want[] = {
            {"down", Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier, onSticker, &sticker},
            {"move", Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier, offSticker, nullptr},
            {"up", Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier, offSticker, nullptr},
            {"down", Qt::RightButton, Qt::RightButton, Qt::ControlModifier, offSticker, nullptr},
            {"up", Qt::RightButton, Qt::NoButton, Qt::ControlModifier, offSticker, nullptr},
            {"down", Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, onSticker, &sticker},
            {"up", Qt::LeftButton, Qt::NoButton, Qt::NoModifier, onSticker, &sticker},
            {"double", Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, onSticker, &sticker},
            {"up", Qt::LeftButton, Qt::NoButton, Qt::NoModifier, onSticker, &sticker},
        };
        QCOMPARE(events.size(), int(std::size(want)));
        for (int i = 0; i < events.size(); ++i) {
            const TCanvasEvent &e = events[i].second;
            QCOMPARE(events[i].first, QString::fromLatin1(want[i].name));
            QCOMPARE(e.Button, want[i].button);
            QCOMPARE(e.Buttons, want[i].buttons);
            QCOMPARE(e.Modifiers, want[i].keys);
            QCOMPARE(e.ViewPoint, want[i].at);
            QCOMPARE(e.Layer, want[i].layer);
        }
        // Event 5 is a left press with no modifiers.
        QVERIFY(events[5].second.PlainLeft());

        // Zoomed in and scrolled, the layer is found through the same
        // transform that the model now holds.
        events.clear();
        // At scale 2 the picture is 240 × 160, larger than the 200 × 150 view, so both scroll bars
        // appear.
        FModel->SetScale(2.0);
        // The scroll bars come with the next layout pass.
        QTRY_VERIFY(FWidget->horizontalScrollBar()->isVisible() && FWidget->verticalScrollBar()->isVisible());
        FWidget->ScrollBy(QPoint(30, 20));
        QCOMPARE(FModel->Display().Scale, 2.0);
        // Scrolling by (30, 20) shows up as a negative display origin.
        QCOMPARE(FModel->Display().Origin, QPointF(-30, -20));
        // At scale 2 and origin (−30, −20), photo point (21, 21) lies inside the sticker. Four
        // view pixels to the left are two photo pixels, which puts x at 19, just left of the
        // sticker's edge at 20.
        const QPoint zoomed = FModel->Display().ImageToView(QPointF(21, 21)).toPoint();
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, zoomed);
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, zoomed - QPoint(4, 0));
        // Two clicks give a press and a release each, so events[2] is the second press.
        QCOMPARE(events.size(), 4);
        QCOMPARE(events[0].second.Layer, &sticker);
        QVERIFY(!events[2].second.Layer);
    }

    void displayFollowsZoomScrollFitAndPhotoSize()
    {
        Show();
        QSignalSpy resized(FWidget.get(), &TImgViewWidget::Resized);
        // The model's display origin, scale and viewport size must match the widget's.
        auto synced = [this] {
            return FModel->Display().Origin == FWidget->PictureOrigin() &&
                   FModel->Display().Scale == FWidget->DisplayScale() &&
                   FModel->ViewportSize() == FWidget->viewport()->size();
        };
        QVERIFY(synced());

        // 800 × 0.55 is 440.00000000000006: it fills a 440 pixel view
        // without a scroll range.
        FWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        FWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        FillPhoto(FModel->Bitmap(), 800, 100);
        FModel->Bitmap().Changed();
        // The widget's width is set so that, with the vertical scroll bar always on, the viewport
        // is exactly 440 pixels wide.
        FWidget->resize(440 + FWidget->width() - FWidget->viewport()->width(), 150);
        QTRY_COMPARE(FWidget->viewport()->width(), 440);
        QVERIFY(resized.count() > 0);
        FModel->SetScale(0.55);
        QCOMPARE(FWidget->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(FWidget->PictureOrigin().x(), 0.0);
        QVERIFY(synced());
        FModel->SetScale(0.56);
        // 800 × 0.56 = 448, which leaves an 8 pixel scroll range in a 440 pixel view.
        QCOMPARE(FWidget->horizontalScrollBar()->maximum(), 8);
        FWidget->horizontalScrollBar()->setValue(5);
        // Scrolling by 5 moves the model's origin to −5.
        QCOMPARE(FModel->Display().Origin.x(), -5.0);
        QVERIFY(synced());

        // Fitted: the whole photo in the view, centred, no scroll range.
        FWidget->SetScaleMode(smResize);
        // Fitting gives 440 / 800 = 0.55, so the 100 pixel photo is 55 high and centred at
        // floor(95 / 2) = 47.
        QCOMPARE(FWidget->DisplayScale(), 0.55);
        QCOMPARE(FWidget->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(FWidget->PictureOrigin(), QPointF(0, std::floor((150 - 55) / 2.0)));
        QVERIFY(synced());
        FWidget->resize(FWidget->width(), 200);
        // The resize reaches the model only after layout, so the test waits for the two to match.
        QTRY_VERIFY(synced());

        // A photo of a new size moves the picture.
        FWidget->SetScaleMode(smScale);
        FModel->SetScale(1.0);
        FModel->Bitmap().SetSize(60, 40);
        FModel->Bitmap().Changed();
        // The 60 × 40 photo at 1:1 is recentred in the same view.
        QVERIFY(synced());
        FWidget->SetCentered(false);
        QCOMPARE(FWidget->PictureOrigin(), QPointF(0, 0));
        QVERIFY(synced());
        // At scale 1 with origin (0, 0), view and photo coordinates coincide.
        QCOMPARE(FWidget->ViewToImage(QPointF(10, 8)), QPointF(10, 8));
    }
};

QTEST_MAIN(ImageViewWidgetTest)
#include "ImageViewWidgetTest.moc"
