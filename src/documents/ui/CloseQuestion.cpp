/*
 * Builds the closing question as a list with one tickable row per edited photo, showing its file
 * name and target path, plus three buttons. Each button stores its answer before closing the
 * dialog. After exec, the caller reads Answer() and asks Chosen() for each row, in the same order
 * as photos.
 */
#include "documents/ui/CloseQuestion.h"

#include "app/DataModule.h"
#include "i18n/Translation.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TCloseQuestion::TCloseQuestion(QWidget *parent, const QStringList &photos, const QStringList &targets)
    : QDialog(parent), FList(new QListWidget(this))
{
    setObjectName(QStringLiteral("CloseQuestion"));
    setWindowTitle(QApplication::applicationName());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Tr("편집한 사진이 저장되지 않았습니다. 저장할 사진을 고르십시오."), this));
    FList->setObjectName(QStringLiteral("PhotoList"));
    // targets is indexed alongside photos, so it must hold at least as many entries.
    for (int i = 0; i < photos.size(); ++i) {
        QString text = QFileInfo(photos[i]).fileName() + QStringLiteral("  →  ") + QDir::toNativeSeparators(targets[i]);
        // No file is replaced without being named here.
        if (QFileInfo::exists(targets[i]))
            text += QStringLiteral("  (") + Tr("있는 파일을 덮어씁니다") + u')';
        auto *item = new QListWidgetItem(text, FList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Every row starts ticked, so "모두 저장" with no changes saves every edited photo.
        item->setCheckState(Qt::Checked);
    }
    layout->addWidget(FList);

    auto *buttons = new QDialogButtonBox(this);
    auto add = [&](const char *name, const QString &caption, QDialogButtonBox::ButtonRole role, TAnswer answer) {
        QPushButton *button = buttons->addButton(caption, role);
        button->setObjectName(QLatin1String(name));
        // The answer is stored before the dialog closes so Answer() reads it after exec returns;
        // caCancel rejects and the other two accept.
        connect(button, &QPushButton::clicked, this, [this, answer] {
            FAnswer = answer;
            answer == caCancel ? reject() : accept();
        });
        return button;
    };
    add("SaveAll", Tr("모두 저장"), QDialogButtonBox::AcceptRole, caSave)->setDefault(true);
    add("DontSave", Tr("저장하지 않음"), QDialogButtonBox::DestructiveRole, caDontSave);
    add("Cancel", Tr("취소"), QDialogButtonBox::RejectRole, caCancel);
    layout->addWidget(buttons);
    resize(520, sizeHint().height());
}

// index is a row in photos order; a row outside the list has no item and gives false.
bool TCloseQuestion::Chosen(int index) const
{
    const QListWidgetItem *item = FList->item(index);
    return item && item->checkState() == Qt::Checked;
}
