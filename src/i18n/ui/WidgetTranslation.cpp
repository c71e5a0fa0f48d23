/*
 * Translates and retranslates the texts of a window and all its descendants in place. For each
 * object a walk collects getter and setter pairs for the texts it handles. For each pair it finds
 * the Korean source, shows the translation and records both as a dynamic property. On a later
 * switch, the record, a Hangul text or the reverse of the previous catalogue leads back to the
 * source. Labels filled from a format keep the format and its arguments, so they are rebuilt, not
 * looked up.
 */
#include "i18n/ui/WidgetTranslation.h"

#include "i18n/Translation.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBox>
#include <QTreeWidget>

#include <functional>

namespace {

// Set on a window after its first walk; IsTranslated reads it to choose which windows a language
// switch revisits.
const char *const TranslatedMarker = "vellumiTranslated";
// Holds a QStringList of the untranslated format followed by its arguments.
const char *const FormatProperty = "vellumiFormat";

// The format (first) translated and filled with the arguments.
QString Formatted(const QStringList &format)
{
    // Only the format is translated; each arg call fills the lowest remaining placeholder, so with
    // %1 and %2 and arguments a, b, a takes %1 and b takes %2.
    QString text = Tr(format.first());
    for (qsizetype i = 1; i < format.size(); ++i)
        text = text.arg(format[i]);
    return text;
}

// One text of an object: its name among the object's texts, how to read it
// and how to set it.
struct TTextSlot {
    // Name keys the stored property, so it must be unique per object; indexed names such as item3
    // tie a source to a position, not to an item.
    QString Name;
    std::function<QString()> Get;
    std::function<void(const QString &)> Set;
};

class TWalk {
public:
    explicit TWalk(const TReverseCatalogue &previous) : FPrevious(previous) {}

    void Object(QObject *object)
    {
        std::vector<TTextSlot> textSlots;
        CollectSlots(object, textSlots);
        for (const TTextSlot &slot : textSlots)
            Translate(object, slot);
    }

private:
    // The source of a text is the one kept at the last walk while the text
    // is still what that walk showed; a text set since is its own source
    // when it is Korean, or the one source of its earlier translation.
    void Translate(QObject *object, const TTextSlot &slot)
    {
        // For the toolTip slot the property is vellumiSource_toolTip.
        const QByteArray property = "vellumiSource_" + slot.Name.toUtf8();
        const QString current = slot.Get();
        const QStringList format = object->property(FormatProperty).toStringList();
        // A label set by SetFormattedText is rebuilt from its format on every walk and records no
        // source for its text; its other slots are handled normally.
        if (slot.Name == QLatin1String("text") && !format.isEmpty()) {
            slot.Set(Formatted(format));
            return;
        }
        const QStringList kept = object->property(property.constData()).toStringList();
        QString source;
        // kept is source then shown text; a match means the text is unchanged since the last walk.
        // Example: a Korean source S shown as Open; on a switch to French, Open matches kept[1],
        // so S is translated afresh.
        if (kept.size() == 2 && kept[1] == current)
            source = kept[0];
        else if (HoldsHangul(current))
            source = current;
        else if (const auto found = FPrevious.constFind(current); found != FPrevious.cend() && !found->isNull())
            source = *found;
        else
            return;
        // A text with no source found is neither changed nor recorded; otherwise the record is
        // written even when the text stays, so the next walk can match it.
        const QString shown = Tr(source);
        if (shown != current)
            slot.Set(shown);
        object->setProperty(property.constData(), QStringList{source, shown});
    }

    static void CollectSlots(QObject *object, std::vector<TTextSlot> &textSlots)
    {
        if (auto *action = qobject_cast<QAction *>(object)) {
            // A menu's own action follows its title.
            if (action->menu())
                return;
            textSlots.push_back({"text", [=] { return action->text(); }, [=](const QString &t) { action->setText(t); }});
            // Qt gives an action without its own tool tip its text minus ampersands; only a tool
            // tip that differs from that is handled as a separate text, otherwise it follows the
            // text.
            if (action->toolTip() != QString(action->text()).remove(u'&'))
                textSlots.push_back({"toolTip", [=] { return action->toolTip(); },
                                 [=](const QString &t) { action->setToolTip(t); }});
            return;
        }
        auto *widget = qobject_cast<QWidget *>(object);
        if (!widget)
            return;
        textSlots.push_back({"windowTitle", [=] { return widget->windowTitle(); },
                         [=](const QString &t) { widget->setWindowTitle(t); }});
        textSlots.push_back({"toolTip", [=] { return widget->toolTip(); }, [=](const QString &t) { widget->setToolTip(t); }});
        textSlots.push_back({"statusTip", [=] { return widget->statusTip(); },
                         [=](const QString &t) { widget->setStatusTip(t); }});

        // Only the first matching kind gets a main text slot; spin boxes add prefix and suffix,
        // and every QAbstractSpinBox adds its special text just below.
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            textSlots.push_back({"text", [=] { return button->text(); }, [=](const QString &t) { button->setText(t); }});
        else if (auto *label = qobject_cast<QLabel *>(widget))
            textSlots.push_back({"text", [=] { return label->text(); }, [=](const QString &t) { label->setText(t); }});
        else if (auto *group = qobject_cast<QGroupBox *>(widget))
            textSlots.push_back({"title", [=] { return group->title(); }, [=](const QString &t) { group->setTitle(t); }});
        else if (auto *menu = qobject_cast<QMenu *>(widget))
            textSlots.push_back({"title", [=] { return menu->title(); }, [=](const QString &t) { menu->setTitle(t); }});
        else if (auto *line = qobject_cast<QLineEdit *>(widget))
            textSlots.push_back({"placeholder", [=] { return line->placeholderText(); },
                             [=](const QString &t) { line->setPlaceholderText(t); }});
        else if (auto *text = qobject_cast<QTextEdit *>(widget))
            textSlots.push_back({"placeholder", [=] { return text->placeholderText(); },
                             [=](const QString &t) { text->setPlaceholderText(t); }});
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget))
            textSlots.push_back({"placeholder", [=] { return plain->placeholderText(); },
                             [=](const QString &t) { plain->setPlaceholderText(t); }});
        else if (auto *spin = qobject_cast<QSpinBox *>(widget)) {
            textSlots.push_back({"prefix", [=] { return spin->prefix(); }, [=](const QString &t) { spin->setPrefix(t); }});
            textSlots.push_back({"suffix", [=] { return spin->suffix(); }, [=](const QString &t) { spin->setSuffix(t); }});
        } else if (auto *dspin = qobject_cast<QDoubleSpinBox *>(widget)) {
            textSlots.push_back({"prefix", [=] { return dspin->prefix(); }, [=](const QString &t) { dspin->setPrefix(t); }});
            textSlots.push_back({"suffix", [=] { return dspin->suffix(); }, [=](const QString &t) { dspin->setSuffix(t); }});
        }
        if (auto *spinBox = qobject_cast<QAbstractSpinBox *>(widget))
            textSlots.push_back({"special", [=] { return spinBox->specialValueText(); },
                             [=](const QString &t) { spinBox->setSpecialValueText(t); }});

        // Font combo box items are left out of the walk.
        if (auto *combo = qobject_cast<QComboBox *>(widget); combo && !qobject_cast<QFontComboBox *>(widget))
            for (int i = 0; i < combo->count(); ++i)
                textSlots.push_back({QStringLiteral("item%1").arg(i), [=] { return combo->itemText(i); },
                                 [=](const QString &t) { combo->setItemText(i, t); }});
        if (auto *tabs = qobject_cast<QTabBar *>(widget))
            for (int i = 0; i < tabs->count(); ++i) {
                textSlots.push_back({QStringLiteral("tab%1").arg(i), [=] { return tabs->tabText(i); },
                                 [=](const QString &t) { tabs->setTabText(i, t); }});
                textSlots.push_back({QStringLiteral("tabTip%1").arg(i), [=] { return tabs->tabToolTip(i); },
                                 [=](const QString &t) { tabs->setTabToolTip(i, t); }});
            }
        if (auto *box = qobject_cast<QToolBox *>(widget))
            for (int i = 0; i < box->count(); ++i)
                textSlots.push_back({QStringLiteral("page%1").arg(i), [=] { return box->itemText(i); },
                                 [=](const QString &t) { box->setItemText(i, t); }});
        if (auto *list = qobject_cast<QListWidget *>(widget))
            for (int i = 0; i < list->count(); ++i) {
                QListWidgetItem *item = list->item(i);
                textSlots.push_back({QStringLiteral("item%1").arg(i), [=] { return item->text(); },
                                 [=](const QString &t) { item->setText(t); }});
                textSlots.push_back({QStringLiteral("itemTip%1").arg(i), [=] { return item->toolTip(); },
                                 [=](const QString &t) { item->setToolTip(t); }});
            }
        // Only header texts of trees and tables are collected; their cells are not walked.
        if (auto *tree = qobject_cast<QTreeWidget *>(widget))
            if (QTreeWidgetItem *header = tree->headerItem())
                for (int c = 0; c < header->columnCount(); ++c)
                    textSlots.push_back({QStringLiteral("header%1").arg(c), [=] { return header->text(c); },
                                     [=](const QString &t) { header->setText(c, t); }});
        if (auto *table = qobject_cast<QTableWidget *>(widget))
            for (int c = 0; c < table->columnCount(); ++c)
                if (QTableWidgetItem *header = table->horizontalHeaderItem(c))
                    textSlots.push_back({QStringLiteral("header%1").arg(c), [=] { return header->text(); },
                                     [=](const QString &t) { header->setText(t); }});
    }

    // Held by reference: a walk must not outlive the reverse catalogue it was given.
    const TReverseCatalogue &FPrevious;
};

void Walk(QWidget *window, const TReverseCatalogue &previous)
{
    TWalk walk(previous);
    walk.Object(window);
    // findChildren searches recursively, so nested widgets and actions are all walked; the list is
    // taken once, before any text changes.
    const QList<QObject *> children = window->findChildren<QObject *>();
    for (QObject *child : children)
        walk.Object(child);
    window->setProperty(TranslatedMarker, true);
}

} // namespace

// Maps each translation back to its source. When two sources share one translation, the entry is
// set to null, which Translate treats as no source; for example, if A and B both translate to
// Open, Open maps to null.
TReverseCatalogue ReverseOf(const TMessageCatalogue *catalogue)
{
    TReverseCatalogue reverse;
    if (!catalogue)
        return reverse;
    for (auto it = catalogue->Texts().cbegin(); it != catalogue->Texts().cend(); ++it) {
        auto found = reverse.find(it.value());
        if (found == reverse.end())
            reverse.insert(it.value(), it.key());
        else if (*found != it.key())
            *found = QString();
    }
    return reverse;
}

// With an empty reverse catalogue, only Hangul texts and earlier records find a source, which
// covers a window built while TSourceTexts lived.
void TranslateComponent(QWidget *window) { Walk(window, {}); }

void RetranslateComponent(QWidget *window, const TReverseCatalogue &previous) { Walk(window, previous); }

void SetFormattedText(QLabel *label, const char *format, const QStringList &arguments)
{
    // The format is stored untranslated so that each language switch translates it anew.
    const QStringList kept = QStringList{QString::fromUtf8(format)} + arguments;
    label->setProperty(FormatProperty, kept);
    label->setText(Formatted(kept));
}

bool IsTranslated(const QWidget *window) { return window->property(TranslatedMarker).toBool(); }
