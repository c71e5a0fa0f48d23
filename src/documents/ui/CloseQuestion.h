#pragma once
// The question before the window closes: every edited photo with the file
// quick save would write for it (and whether that replaces a file), a
// choice per photo, and "모두 저장", "저장하지 않음", "취소".

#include <QDialog>
#include <QStringList>

class QListWidget;

class TCloseQuestion : public QDialog {
    Q_OBJECT
public:
    enum TAnswer { caCancel, caSave, caDontSave };

    // photos and targets go together, one edited photo each.
    TCloseQuestion(QWidget *parent, const QStringList &photos, const QStringList &targets);

    // caCancel also when the dialog was closed without a button.
    TAnswer Answer() const { return FAnswer; }
    // Whether the photo at index stays ticked for saving.
    bool Chosen(int index) const;

private:
    QListWidget *FList;
    TAnswer FAnswer = caCancel;
};
