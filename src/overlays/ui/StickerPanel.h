#pragma once
// The sticker page "스티커넣기": the 38 stickers in ten tool bars of check
// buttons, "현재 사진에 추가 >" and "모든 파일에 적용". Moving or resizing a
// sticker in any mode keeps its record up to date; what a replay leaves out
// (a sticker whose picture is missing) is told once the replay is over.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

class QPushButton;
class QToolButton;
class TEditorContext;
class TImageLayer;
class TVL_DM;

class TStickerPanel : public QWidget {
    Q_OBJECT
public:
    // Fills the page "EC_Stamp", the sticker family's frame handlers, the
    // sticker mode's canvas tool and the replay notices.
    explicit TStickerPanel(TEditorContext &context);
    ~TStickerPanel() override;

    // Every button is released; outside a replay the pressed one goes down
    // and its sticker becomes the chosen one.
    void ChooseSticker(QToolButton *button);
    // "현재 사진에 추가 >" (false) and "모든 파일에 적용" (true).
    void AddSticker(bool AllFiles);

    const QString &StampLayerName() const { return FStampLayerName; }
    int StampIndex() const { return FStamp_Index; }
    QToolButton *StickerButton(int index) const { return FButtons[std::size_t(index)]; }
    QPushButton *Button2 = nullptr; // "현재 사진에 추가 >"
    QPushButton *Button3 = nullptr; // "모든 파일에 적용"

private:
    QWidget *BuildGrid();
    // StickerResizing for the sticker of a dragged frame.
    void StickerMoved(TImageLayer &frame);
    void Notice(const QString &message, const QString &subject);
    void TellNotices();
    int SelectedPhoto() const;

    TEditorContext &FContext;
    TVL_DM &FDataModule;
    std::vector<QToolButton *> FButtons;
    QString FStampLayerName;
    int FStamp_Index = -1;
    int FNoticeHook = 0;
    QStringList FNotices; // told once the replay that gave them is over
};
