// The field controls of the schema-driven wizard: text, textarea, number,
// date, dropdown, multi-select chips, slider, switch, info box and file box.
#include "modules/portofoliu/screens/portofoliu_wizard_schema_fields.h"

#include "core/clock.h"
#include "core/json/json_read.h"
#include "modules/portofoliu/screens/portofoliu_wizard_schema.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/labels.h"
#include "ui/layouts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

using namespace PortofoliuSchema;

namespace {

// Builds the input widgets of a wizard page, with CampUi::make choosing the class from the field's
// `tip`. Text, number and date answers are kept as strings in `texte`, while dropdown, chip,
// slider, switch and file answers are JSON values in `valori`, both owned by the wizard and
// reached through r(). A user edit writes the answer first and then calls changed(), which tells
// the wizard which key and which control it came from. In the other direction, sync() copies the
// stored answer into the widget. Constructors build their child widgets before the first sync(),
// because sync() uses them.
QLabel *captionLabel(const QString &t, bool bold = false)
{
    auto *l = plainLabel(t, bold ? QStringLiteral("font-weight: bold;") : QString());
    AppTheme::setRole(l, "fieldLabel");
    l->setWordWrap(true);
    return l;
}

// An empty text gives a hidden label, so a field without a hint shows no blank line. A caller that
// fills the label later has to show it itself, as CampMulti does with its count.
QLabel *helpLabel(const QString &t, bool italic = false)
{
    auto *l = plainLabel(t, AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 9pt;%1")
                                              .arg(italic ? QStringLiteral(" font-style: italic;") : QString())));
    l->setWordWrap(true);
    l->setVisible(!t.isEmpty());
    return l;
}

QVBoxLayout *column(QWidget *w)
{
    auto *l = Layouts::vbox(w, {0, 0, 0, 0}, 3);
    return l;
}

// Both parts are filled in by one arg() call, so a key that itself contains "%2" is left as it is.
// Key "oras" with "edit" gives "camp_oras_edit". Fields that share a key also share these names.
QString objName(const Camp &c, const char *what)
{
    return QStringLiteral("camp_%1_%2").arg(c.key, QLatin1String(what));
}

// Serves three kinds: `multi` selects the multi-line editor and `digits` limits a single line to
// digits. Just one of m_line and m_area is created, so the other stays null and is tested before
// use.
class CampText : public CampUi {
public:
    CampText(PortofoliuWizardSchema *w, const Camp &c, bool multi, bool digits)
        : CampUi(w, c)
    {
        auto *l = column(this);
        l->addWidget(captionLabel(caption()));
        // Number fields ignore `max_lungime`, so they get neither a length cap nor a counter.
        const auto max = c.tip == u"number" ? std::nullopt : intLimit(c, "max_lungime");
        const QString ph = jr::text(c.raw, "placeholder");
        if (multi) {
            m_area = new QPlainTextEdit;
            m_area->setObjectName(objName(c, "edit"));
            m_area->setPlaceholderText(ph);
            // Tab moves to the next field instead of putting a tab character into the answer.
            m_area->setTabChangesFocus(true);
            const int line = QFontMetrics(m_area->font()).lineSpacing();
            m_area->setMinimumHeight(line * 3 + 16);
            m_area->setMaximumHeight(line * 4 + 16);
            l->addWidget(m_area);
            // QPlainTextEdit has no maximum length of its own, so the limit is applied after the
            // change. With a limit of 5, "abcdefg" is cut to "abcde" and set again. That
            // setPlainText emits textChanged once more, and the nested call stores the short text,
            // so the outer call returns without storing.
            connect(m_area, &QPlainTextEdit::textChanged, this, [this, max] {
                QString t = m_area->toPlainText();
                if (max && t.size() > *max) {
                    t.truncate(int(*max));
                    m_area->setPlainText(t);
                    m_area->moveCursor(QTextCursor::End);
                    return;
                }
                store(t);
            });
        } else {
            m_line = new QLineEdit;
            m_line->setObjectName(objName(c, "edit"));
            m_line->setPlaceholderText(ph);
            if (max)
                m_line->setMaxLength(int(*max));
            // The pattern accepts digits or nothing, so a sign, a decimal separator or a space
            // cannot be typed.
            if (digits)
                m_line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_line));
            l->addWidget(m_line);
            connect(m_line, &QLineEdit::textChanged, this, [this](const QString &t) { store(t); });
        }
        auto *foot = new QHBoxLayout;
        auto *h = helpLabel(hint());
        foot->addWidget(h, 1);
        // The counter exists only when there is a limit, and m_max has a meaning only together
        // with it.
        if (max) {
            m_counter = helpLabel(QStringLiteral("0/%1").arg(*max));
            m_counter->setObjectName(objName(c, "counter"));
            m_max = *max;
            foot->addWidget(m_counter, 0, Qt::AlignRight | Qt::AlignTop);
        }
        l->addLayout(foot);
        sync();
    }
    // The text is replaced only when it differs. Setting the same text again would move the cursor
    // to the end while the user types, and setting a different one emits textChanged, which goes
    // through store().
    void sync() override
    {
        const QString t = r().texte.value(m_c.key);
        if (m_line && m_line->text() != t)
            m_line->setText(t);
        if (m_area && m_area->toPlainText() != t)
            m_area->setPlainText(t);
        if (m_counter)
            m_counter->setText(QStringLiteral("%1/%2").arg(t.size()).arg(m_max));
    }

private:
    // Updates the counter directly because typing does not pass through sync(). The length is
    // counted in UTF-16 units, the same measure the limit uses, so an emoji outside the basic
    // plane counts as two.
    void store(const QString &t)
    {
        r().texte[m_c.key] = t;
        if (m_counter)
            m_counter->setText(QStringLiteral("%1/%2").arg(t.size()).arg(m_max));
        changed();
    }
    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_area = nullptr;
    QLabel *m_counter = nullptr;
    qint64 m_max = 0;
};

// Keeps the date as "dd.MM.yyyy" text in `texte`, next to the plain text answers. An invalid date
// is stored as an empty string, so the key remains present.
class CampDate : public CampUi {
public:
    CampDate(PortofoliuWizardSchema *w, const Camp &c)
        : CampUi(w, c)
    {
        auto *l = column(this);
        m_field = new DateField(caption(), QStringLiteral("dd.MM.yyyy"));
        m_field->setObjectName(objName(c, "date"));
        m_field->setClearable(QStringLiteral("Selectează data (zz.ll.aaaa)"), QStringLiteral("Golește data"));
        // Ten years either side of today, so the picker never runs out of years.
        const QDate today = Clock::today();
        m_field->setRange(today.addYears(-10), today.addYears(10));
        l->addWidget(m_field);
        l->addWidget(helpLabel(hint()));
        // The first sync() runs before the signal is connected, so showing a stored date does not
        // count as an edit.
        sync();
        connect(m_field, &DateField::dateChanged, this, [this](const QDate &d) {
            r().texte[m_c.key] = d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
            changed();
        });
    }
    // Accepts the control's own format and also ISO: "2024-03-05" is shown as 5 March 2024. The
    // stored text keeps its ISO form until the user picks a date. Text that fits neither format
    // leaves the field without a date.
    void sync() override
    {
        const QString t = r().texte.value(m_c.key);
        QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
        if (!d.isValid())
            d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
        // dateChanged would write the answer back and report a change that the user did not make.
        const QSignalBlocker b(m_field);
        if (d.isValid())
            m_field->setDate(d);
        else if (m_field->hasDate())
            m_field->clearDate();
    }

private:
    DateField *m_field;
};

// Shows the option labels but stores the option's `valoare` as a JSON string. The label is only
// for display, since it may be shortened.
class CampDropdown : public CampUi {
public:
    CampDropdown(PortofoliuWizardSchema *w, const Camp &c)
        : CampUi(w, c)
    {
        auto *l = column(this);
        l->addWidget(captionLabel(caption()));
        m_combo = new QComboBox;
        m_combo->setObjectName(objName(c, "combo"));
        m_combo->setMinimumWidth(320);
        m_combo->setFocusPolicy(Qt::StrongFocus);
        const QFontMetrics fm(m_combo->font());
        for (const Optiune &o : c.optiuni) {
            // Labels wider than 480 pixels are elided to keep the combo from growing with them.
            // The full label goes into the tooltip.
            m_combo->addItem(fm.elidedText(o.eticheta, Qt::ElideRight, 480), o.valoare);
            m_combo->setItemData(m_combo->count() - 1, o.eticheta, Qt::ToolTipRole);
        }
        l->addWidget(m_combo);
        auto *h = helpLabel(hint());
        // A long hint is limited to about three lines of its own font.
        h->setMaximumHeight(QFontMetrics(h->font()).lineSpacing() * 3 + 4);
        l->addWidget(h);
        sync();
        // `activated` fires only on a user's choice, not on setCurrentIndex, so sync() needs no
        // signal blocker here.
        connect(m_combo, &QComboBox::activated, this, [this](int i) {
            r().valori[m_c.key] = jr::toJson(m_combo->itemData(i).toString());
            changed();
        });
    }
    // The item data are strings, so a stored number such as 3 is turned into "3" before the
    // search. A missing, null or unknown value gives index -1 and a blank combo. That step matters
    // for a new field too, because a combo selects its first item when it is filled, which would
    // look like an answer.
    void sync() override
    {
        const auto it = r().valori.constFind(m_c.key);
        int idx = -1;
        if (it != r().valori.cend() && !it->is_null()) {
            const QString v = it->is_string() ? jr::fromJson(it->get_string()) : jr::text(&*it);
            idx = m_combo->findData(v);
        }
        m_combo->setCurrentIndex(idx);
    }

private:
    QComboBox *m_combo;
};

// A row of checkable buttons whose answer is a JSON array of option values, in the order they were
// clicked. m_chips runs parallel to the field's options, and sync() relies on equal indices.
class CampMulti : public CampUi {
public:
    CampMulti(PortofoliuWizardSchema *w, const Camp &c)
        : CampUi(w, c)
    {
        auto *l = column(this);
        l->addWidget(captionLabel(caption(), true));
        const auto mn = intLimit(c, "min_selectii");
        const auto mx = intLimit(c, "max_selectii");
        m_max = mx;
        // With limits 2 and 4 the line reads "Selectează minim 2, maxim 4 opțiuni". The minimum is
        // only displayed here; toggle() enforces the maximum.
        if (mn || mx) {
            QString t = QStringLiteral("Selectează ");
            if (mn)
                t += QStringLiteral("minim ") + QString::number(*mn);
            if (mn && mx)
                t += QStringLiteral(", ");
            if (mx)
                t += QStringLiteral("maxim ") + QString::number(*mx);
            l->addWidget(helpLabel(t + QStringLiteral(" opțiuni")));
        }
        l->addWidget(helpLabel(hint(), true));
        auto *row = Layouts::hbox(nullptr, 6);
        for (int i = 0; i < c.optiuni.size(); ++i) {
            auto *chip = new QPushButton(c.optiuni[i].eticheta);
            chip->setObjectName(objName(c, "chip") + QString::number(i));
            chip->setCheckable(true);
            AppTheme::setRole(chip, "chip");
            row->addWidget(chip);
            m_chips.append(chip);
            const QString val = c.optiuni[i].valoare;
            // `clicked` is not emitted by setChecked, so neither sync() nor the undo in toggle()
            // comes back into toggle().
            connect(chip, &QPushButton::clicked, this, [this, chip, val](bool on) { toggle(chip, val, on); });
        }
        row->addStretch();
        l->addLayout(row);
        m_count = helpLabel(QString());
        m_count->setObjectName(objName(c, "count"));
        // helpLabel hid the label because its text was still empty; sync() fills it in just below.
        m_count->show();
        l->addWidget(m_count);
        sync();
    }
    // The count comes from the stored array and not from the checked chips, so a stored value that
    // matches no option is still counted.
    void sync() override
    {
        const QStringList sel = values();
        for (int i = 0; i < m_chips.size(); ++i)
            m_chips[i]->setChecked(sel.contains(m_c.optiuni[i].valoare));
        const auto n = sel.size();
        m_count->setText(QString::number(n) + QLatin1Char(' ')
                         + (n == 1 ? QStringLiteral("opțiune selectată") : QStringLiteral("opțiuni selectate")));
    }

private:
    // An answer that is missing or not an array reads as no selection. Elements that are not
    // strings are converted to text so they can be compared with the option values.
    QStringList values() const
    {
        QStringList out;
        const auto it = r().valori.constFind(m_c.key);
        if (it != r().valori.cend() && it->is_array())
            for (const json::value &e : it->get_array())
                out.append(e.is_string() ? jr::fromJson(e.get_string()) : jr::text(&e));
        return out;
    }
    // The button has already changed its state when this runs. With a maximum of 3 and three
    // values stored, a fourth click is unchecked again, a message is shown and the answers stay
    // untouched. Removing the last value leaves an empty array under the key.
    void toggle(QPushButton *chip, const QString &val, bool on)
    {
        QStringList sel = values();
        if (on) {
            if (m_max && sel.size() >= *m_max) {
                chip->setChecked(false);
                m_w->message(QStringLiteral("Maxim %1 opțiuni.").arg(*m_max), false);
                return;
            }
            sel.append(val);
        } else {
            sel.removeAll(val);
        }
        json::array a;
        for (const QString &s : sel)
            a.push_back(jr::toJson(s));
        r().valori[m_c.key] = std::move(a);
        sync();
        changed();
    }
    std::optional<qint64> m_max;
    QList<QPushButton *> m_chips;
    QLabel *m_count;
};

// Works in whole steps: the schema's bounds are truncated toward zero, so 0.5 to 9.8 becomes 0 to
// 9. The answer is stored as an integer.
class CampSlider : public CampUi {
public:
    CampSlider(PortofoliuWizardSchema *w, const Camp &c)
        : CampUi(w, c)
    {
        auto *l = column(this);
        l->addWidget(captionLabel(caption(), true));
        auto *row = new QHBoxLayout;
        const int mn = int(std::trunc(sliderMin(c)));
        const int mx = int(std::trunc(sliderMax(c)));
        m_slider = new QSlider(Qt::Horizontal);
        m_slider->setObjectName(objName(c, "slider"));
        m_slider->setRange(mn, mx);
        // A click on the groove or a Page key moves one step, where Qt's default would be ten.
        m_slider->setPageStep(1);
        m_badge = plainLabel(QString(), AppTheme::css(QStringLiteral("background: {primaryTint}; color: {primaryDark}; font-weight: bold;"
                                                                     " border-radius: 10px; padding: 2px 10px;")));
        m_badge->setObjectName(objName(c, "badge"));
        row->addWidget(helpLabel(QString::number(mn)));
        row->addWidget(m_slider, 1);
        row->addWidget(helpLabel(QString::number(mx)));
        row->addWidget(m_badge);
        l->addLayout(row);
        sync();
        connect(m_slider, &QSlider::valueChanged, this, [this](int v) {
            r().valori[m_c.key] = qint64(v);
            m_badge->setText(QString::number(v));
            changed();
        });
    }
    // Without a numeric answer the slider rests at its minimum, but nothing is stored until it is
    // moved. The blocker also silences the slot that normally updates the badge, so the badge is
    // set here explicitly.
    void sync() override
    {
        const auto it = r().valori.constFind(m_c.key);
        const auto v = it != r().valori.cend() ? jr::numberOpt(&*it) : std::nullopt;
        const int value = int(std::trunc(v.value_or(sliderMin(m_c))));
        const QSignalBlocker b(m_slider);
        m_slider->setValue(value);
        m_badge->setText(QString::number(value));
    }

private:
    QSlider *m_slider;
    QLabel *m_badge;
};

// Stores a JSON boolean once the box is toggled. Before that the key may be absent, which is shown
// as unchecked.
class CampBoolean : public CampUi {
public:
    CampBoolean(PortofoliuWizardSchema *w, const Camp &c)
        : CampUi(w, c)
    {
        auto *l = column(this);
        m_box = new QCheckBox(caption());
        m_box->setObjectName(objName(c, "switch"));
        l->addWidget(m_box);
        l->addWidget(helpLabel(hint()));
        sync();
        connect(m_box, &QCheckBox::toggled, this, [this](bool on) {
            r().valori[m_c.key] = on;
            changed();
        });
    }
    void sync() override
    {
        const auto it = r().valori.constFind(m_c.key);
        // `toggled` also fires for setChecked, so without the blocker a redraw would write an
        // answer and report a change.
        const QSignalBlocker b(m_box);
        m_box->setChecked(it != r().valori.cend() && jr::isTrue(&*it));
    }

private:
    QCheckBox *m_box;
};

// Display only: it reads and writes no answer, which is why its sync() is empty. The label is the
// fallback when the schema gives no `text`.
class CampInfo : public CampUi {
public:
    CampInfo(PortofoliuWizardSchema *w, const Camp &c)
        : CampUi(w, c)
    {
        auto *l = Layouts::hbox(this, {0, 0, 0, 0});
        auto *box = new QFrame;
        box->setStyleSheet(AppTheme::css(QStringLiteral("QFrame { background: {primaryTint}; border-radius: 6px; }")));
        auto *bl = new QHBoxLayout(box);
        auto *icon = Icons::label(QStringLiteral("info"), AppTheme::primary, 20);
        bl->addWidget(icon, 0, Qt::AlignTop);
        const QString t = jr::textOpt(c.raw, "text").value_or(jr::text(c.raw, "label"));
        auto *text = plainLabel(t, AppTheme::css(QStringLiteral("color: {primaryDark};")), objName(c, "info"));
        text->setWordWrap(true);
        bl->addWidget(text, 1);
        l->addWidget(box);
    }
    void sync() override {}
};

// Switches between two looks, an upload button while no file is held, and a name, size and change
// button once one is. Picking is left to the wizard, which receives the key, the accepted
// extensions and the size limit; this class itself only removes the answer.
class CampFile : public CampUi {
public:
    CampFile(PortofoliuWizardSchema *w, const Camp &c)
        : CampUi(w, c)
    {
        // The name must be set before sync(), whose style sheet selects the box by it.
        // WA_StyledBackground is needed because a QWidget subclass does not otherwise paint a
        // style sheet border.
        setObjectName(objName(c, "box"));
        setAttribute(Qt::WA_StyledBackground, true);
        auto *l = Layouts::vbox(this, {12, 10, 12, 10});
        auto *head = new QHBoxLayout;
        m_icon = new Label;
        head->addWidget(m_icon);
        head->addWidget(captionLabel(caption(), true), 1);
        l->addLayout(head);
        const QString ph = jr::text(c.raw, "placeholder");
        if (!ph.isEmpty())
            l->addWidget(helpLabel(ph));
        const QStringList ext = extensiiAcceptate(c);
        const qint64 mb = maxMb(c);
        m_choose = new QPushButton(QStringLiteral("Selectează fișier (max %1 MB, %2)").arg(mb).arg(ext.join(QLatin1Char('/'))));
        m_choose->setObjectName(objName(c, "choose"));
        l->addWidget(m_choose, 0, Qt::AlignLeft);
        m_held = new QFrame;
        m_held->setStyleSheet(AppTheme::css(QStringLiteral("QFrame { background: {white}; border-radius: 6px; }")));
        auto *hl = new QHBoxLayout(m_held);
        auto *doc = Icons::label(QStringLiteral("document"), AppTheme::grey, 20);
        hl->addWidget(doc);
        m_name = plainLabel(QString(), QString(), objName(c, "name"));
        hl->addWidget(m_name, 1);
        m_size = plainLabel(QString(), AppTheme::css(QStringLiteral("color: {textSecondary};")), objName(c, "size"));
        hl->addWidget(m_size);
        auto *drop = new QPushButton;
        drop->setObjectName(objName(c, "remove"));
        drop->setIcon(Icons::icon(QStringLiteral("close"), AppTheme::error, 18));
        drop->setToolTip(QStringLiteral("Înlătură fișier"));
        drop->setAccessibleName(QStringLiteral("Înlătură fișier"));
        AppTheme::setRole(drop, "text");
        hl->addWidget(drop);
        l->addWidget(m_held);
        m_change = new QPushButton(QStringLiteral("Schimbă fișier"));
        m_change->setObjectName(objName(c, "change"));
        AppTheme::setRole(m_change, "outlined");
        l->addWidget(m_change, 0, Qt::AlignLeft);
        const auto pick = [this, ext, mb] { m_w->pickFile(m_c.key, ext, mb); };
        connect(m_choose, &QPushButton::clicked, this, pick);
        connect(m_change, &QPushButton::clicked, this, pick);
        // The key is removed rather than set to null. The explicit sync() then brings the upload
        // button back.
        connect(drop, &QPushButton::clicked, this, [this] {
            r().valori.remove(m_c.key);
            changed();
            sync();
        });
        sync();
    }
    void sync() override
    {
        const auto it = r().valori.constFind(m_c.key);
        const bool held = it != r().valori.cend() && areFisier(&*it);
        // The `#name` selector keeps the border on the box itself; a bare rule would also apply to
        // the child widgets.
        setStyleSheet(AppTheme::css(QStringLiteral("QWidget#%1 { border: 2px solid %2; border-radius: 8px; }")
                                        .arg(objectName(), held ? QStringLiteral("{success}") : QStringLiteral("{warning}"))));
        m_icon->setPixmap(Icons::pixmap(held ? QStringLiteral("check") : QStringLiteral("upload"),
                                        held ? AppTheme::success : AppTheme::warning, 20));
        m_choose->setVisible(!held);
        m_held->setVisible(held);
        m_change->setVisible(held);
        // get_object() requires an object, so the details are read only after areFisier has
        // accepted the value. Sizes are rounded to whole KB: 1536 bytes show as 2 KB and 500 bytes
        // as 0 KB.
        if (held) {
            const json::object &o = it->get_object();
            m_name->setText(jr::text(o, "nume", QStringLiteral("?")));
            m_size->setText(QString::number(qRound64(double(jr::toInt(o, "marime_bytes")) / 1024.0)) + QStringLiteral(" KB"));
        }
    }

private:
    QLabel *m_icon;
    QPushButton *m_choose;
    QFrame *m_held;
    QLabel *m_name;
    QLabel *m_size;
    QPushButton *m_change;
};

} // namespace

// Keeps its own copy of the field description but only a plain pointer to the wizard, which must
// outlive the control's use of it.
CampUi::CampUi(PortofoliuWizardSchema *w, Camp c, QWidget *parent)
    : QWidget(parent)
    , m_w(w)
    , m_c(std::move(c))
{}

// Fetched from the wizard on each call and not cached, so controls with the same key work on the
// same data.
Raspunsuri &CampUi::r() const { return m_w->raspunsuri(); }

// Call this after the answer has been written, so that the wizard sees the new value. Passing
// `this` identifies the control where the edit began.
void CampUi::changed() { m_w->changed(m_c.key, this); }

QString CampUi::hint() const { return jr::text(m_c.raw, "hint"); }

// The new control has no parent, so the caller must put it into a layout or give it one.
CampUi *CampUi::make(PortofoliuWizardSchema *w, const Camp &c)
{
    if (c.tip == u"textarea")
        return new CampText(w, c, true, false);
    if (c.tip == u"number")
        return new CampText(w, c, false, true);
    if (c.tip == u"date")
        return new CampDate(w, c);
    if (c.tip == u"dropdown")
        return new CampDropdown(w, c);
    if (c.tip == u"multi_select")
        return new CampMulti(w, c);
    if (c.tip == u"slider")
        return new CampSlider(w, c);
    if (c.tip == u"boolean")
        return new CampBoolean(w, c);
    if (c.tip == u"info")
        return new CampInfo(w, c);
    if (c.tip == u"file_upload")
        return new CampFile(w, c);
    return new CampText(w, c, false, false);
}
