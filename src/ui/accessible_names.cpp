// The names of accessible-names.h. A name given here is remembered as the
// kit's own ("a11yAuto"), so a later tooltip replaces it while a name the
// screen set stays.
#include "ui/accessible_names.h"

#include "ui/widgets/tap_card.h"
#include "ui/widgets/velatro_app_bar.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolButton>
#include <functional>

namespace {

constexpr const char *kAuto = "a11yAuto";

// A tap card is pressed like a button, so the bus says so; its name is
// what it shows.
class TapCardAccessible : public QAccessibleWidget {
public:
    explicit TapCardAccessible(QWidget *w)
        : QAccessibleWidget(w, QAccessible::Button)
    {
        addControllingSignal(QStringLiteral("clicked()"));
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return AccessibleNames::labelsOf(widget());
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &action) override
    {
        if (action == pressAction())
            static_cast<TapCard *>(widget())->click();
    }
};

QAccessibleInterface *kitFactory(const QString &key, QObject *o)
{
    if (key == QLatin1String("TapCard") && o && o->isWidgetType())
        return new TapCardAccessible(static_cast<QWidget *>(o));
    return nullptr;
}

bool reaches(const QWidget *w) { return (w->focusPolicy() & Qt::TabFocus) || qobject_cast<const QAbstractButton *>(w); }

QString currentName(QWidget *w)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(QAccessible::Name).trimmed() : QString();
}

// The label shown just before `w` in its layout, as a form places it.
QString labelBefore(const QWidget *w)
{
    const QWidget *p = w->parentWidget();
    const QLayout *l = p ? p->layout() : nullptr;
    if (!l)
        return {};
    // The layout nested in the parent's that holds `w`.
    std::function<const QLayout *(const QLayout *)> holder = [&](const QLayout *at) -> const QLayout * {
        if (at->indexOf(const_cast<QWidget *>(w)) >= 0)
            return at;
        for (int i = 0; i < at->count(); ++i) {
            if (const QLayout *inner = at->itemAt(i)->layout())
                if (const QLayout *found = holder(inner))
                    return found;
        }
        return nullptr;
    };
    const QLayout *h = holder(l);
    if (!h)
        return {};
    for (int i = h->indexOf(const_cast<QWidget *>(w)) - 1; i >= 0; --i) {
        if (auto *label = qobject_cast<QLabel *>(h->itemAt(i)->widget())) {
            if (!label->text().trimmed().isEmpty())
                return label->text().trimmed();
        } else if (h->itemAt(i)->widget()) {
            break; // another control stands between
        }
    }
    return {};
}

// The title of the screen that holds `w`: its title bar's, else the window's.
QString screenTitle(const QWidget *w)
{
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        for (QObject *c : p->children()) {
            if (auto *bar = qobject_cast<VelatroAppBar *>(c); bar && !bar->title().isEmpty())
                return bar->title();
            if (auto *frame = qobject_cast<QFrame *>(c); frame && frame->objectName() == QLatin1String("appBar")) {
                if (auto *t = frame->findChild<QLabel *>(QStringLiteral("homeTitle")); t && !t->text().isEmpty())
                    return t->text();
            }
        }
        if (p->isWindow())
            return p->windowTitle().isEmpty() ? QStringLiteral("Conținutul ferestrei") : p->windowTitle();
    }
    return {};
}

QString hintOf(const QWidget *w)
{
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->placeholderText();
    if (auto *e = qobject_cast<const QPlainTextEdit *>(w))
        return e->placeholderText();
    if (auto *e = qobject_cast<const QTextEdit *>(w))
        return e->placeholderText();
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->placeholderText();
    return {};
}

// What a control without a name of its own is called.
QString derivedName(QWidget *w)
{
    if (!w->toolTip().isEmpty())
        return w->toolTip();
    // An icon inside a field: its action's words, else the field's.
    if (auto *b = qobject_cast<QToolButton *>(w); b && qobject_cast<QLineEdit *>(w->parentWidget())) {
        if (QAction *a = b->defaultAction()) {
            if (!a->toolTip().isEmpty() && a->toolTip() != a->text())
                return a->toolTip();
            if (!a->text().isEmpty())
                return a->text();
            if (a->objectName() == QLatin1String("_q_qlineeditclearaction"))
                return QStringLiteral("Golește câmpul");
        }
        QString field = currentName(w->parentWidget());
        return field.isEmpty() ? hintOf(w->parentWidget()) : field;
    }
    if (QString label = labelBefore(w); !label.isEmpty())
        return label;
    if (QString hint = hintOf(w); !hint.isEmpty())
        return hint;
    // A button drawn of labels (a tile, a heading): what they say.
    if (qobject_cast<QAbstractButton *>(w))
        return AccessibleNames::labelsOf(w);
    // A page or card that takes the focus: what it shows, else its screen.
    if (!qobject_cast<QAbstractScrollArea *>(w)) {
        if (QString texts = AccessibleNames::labelsOf(w); !texts.isEmpty())
            return texts;
    }
    return screenTitle(w);
}

} // namespace

namespace AccessibleNames {

void install()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QAccessible::installFactory(kitFactory);
}

QString labelsOf(const QWidget *w)
{
    QStringList texts;
    for (const QLabel *l : w->findChildren<QLabel *>()) {
        const QString t = l->text().trimmed();
        if (!t.isEmpty() && !l->isHidden() && l->textFormat() != Qt::RichText && !t.startsWith(u'<'))
            texts << t;
    }
    return texts.join(QStringLiteral(", "));
}

void name(QWidget *w)
{
    // A tap card names itself from what it shows, whenever asked.
    if (!w || w->isWindow() || !reaches(w) || qobject_cast<TapCard *>(w))
        return;
    const bool ours = w->property(kAuto).toBool();
    if (!ours && !w->accessibleName().isEmpty())
        return;
    // Item views and fields inside a drop-down belong to it.
    if (QWidget *p = w->parentWidget(); p && qobject_cast<QComboBox *>(p))
        return;
    // A drop-down would be called by its current entry: a value, not a name.
    auto *combo = qobject_cast<QComboBox *>(w);
    if (!ours && !combo && !currentName(w).isEmpty())
        return;
    QString n = combo && w->toolTip().isEmpty() ? labelBefore(w) : derivedName(w);
    if (n.isEmpty() && combo && currentName(w).isEmpty())
        n = derivedName(w);
    if (n.isEmpty())
        return;
    w->setAccessibleName(n);
    w->setProperty(kAuto, true);
}

} // namespace AccessibleNames
