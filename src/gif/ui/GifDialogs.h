#pragma once
// The two small dialogs of the GIF page: the display time ("표시 시간 변경")
// and the canvas size ("캔바스 크기 지정"). Neither can be resized; both open
// centred on the monitor nearest to them.

#include <QDialog>
#include <QSize>

class QLineEdit;
class QPushButton;
class QSpinBox;

class TVL_GifTime_Form : public QDialog {
    Q_OBJECT
public:
    explicit TVL_GifTime_Form(QWidget *parent = nullptr);

    // The time in hundredths of a second, 1 to 9999.
    int Value() const;

    QSpinBox *Gif_Time_Spinedit = nullptr;
    QPushButton *Button1 = nullptr; // 확인
    QPushButton *Button2 = nullptr; // 취소

protected:
    void showEvent(QShowEvent *event) override;
};

class TVL_GifCanvas_Form : public QDialog {
    Q_OBJECT
public:
    explicit TVL_GifCanvas_Form(QWidget *parent = nullptr);

    // The typed size; accepted only within 2000 x 1500.
    QSize CanvasSize() const;
    // "확인": closes with OK within the limit, else shows the limit message
    // and stays open.
    void Button1Click();
    // "취소".
    void Button2Click();
    // After each key in a field: a text that is not a positive whole number
    // becomes "1".
    void Edit1KeyUp();
    void Edit2KeyUp();

    QLineEdit *Edit1 = nullptr; // 가로
    QLineEdit *Edit2 = nullptr; // 세로
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
