#pragma once
// What the class master's tabs share: the tab base (its message bar and its
// reload, run by F5), the statistic chip, the coloured band with a count and
// a bar, and the frame of the list tabs (loading, error view with
// "Reîncearcă", empty text, student cards with an edit button, the form
// dialog that closes before its save, then a green message and a reload).
// The catalogue tab of the class master reuses the list frame.
#include "core/json/json_read.h"
#include "core/net/latest_request.h"
#include "core/services/cadre_api_service.h"

#include <QColor>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <QCoroTask>
#include <functional>

class AppContext;
class MessageBar;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class StatusView;
class TapCard;

namespace Diriginte {

void addIcons();

// A tab of the class master's screen: made when it comes into view, dropped
// when another tab takes its place.
class Tab : public QWidget {
    Q_OBJECT
public:
    Tab(AppContext &ctx, MessageBar *bar, QWidget *parent = nullptr);
    virtual void reload() = 0;
    MessageBar *bar() const;
    // For a tab made by another part of the module without the screen's bar.
    void setBar(MessageBar *bar);

protected:
    // The tab's status view over its content, filling the tab; a retry reloads.
    StatusView *statusOver(QWidget *content);

    AppContext &m_ctx;

private:
    QPointer<MessageBar> m_bar;
};

// A rounded chip: icon, label ": " and the value in bold, in shades of one
// colour on its lightest tint.
QWidget *statChip(const QString &icon, const QString &label, const QString &value, const QColor &color,
                  const QColor &tint, const QString &objectName);

// A band in a colour: icon, bold text and optional widgets on the right.
QWidget *band(const QString &icon, const QString &text, const QColor &color, const QColor &tint,
              const QString &objectName, QWidget *bar = nullptr);

// A round badge with an icon.
QLabel *iconCircle(const QString &icon, const QColor &color, const QColor &tint, int size = 36);

// Scroll area whose column the tabs rebuild.
QScrollArea *column(QVBoxLayout **layout);
void clearLayout(QVBoxLayout *l);

// A form dialog with "Anulează" and "Salvează" (default). `onSave` runs on
// "Salvează" and returns whether it sent the save; the dialog then stays
// open until the save's answer (DialogSave::finished closes it on success,
// shows a refusal in it). Opened without blocking; closed in any other
// way, nothing happens.
QDialog *formDialog(QWidget *parent, const QString &objectName, const QString &title, QWidget *content,
                    int contentWidth, std::function<bool(QDialog *)> onSave);

// The frame of a list tab over one list of students.
class ListTab : public Tab {
    Q_OBJECT
public:
    using Fetch = std::function<QCoro::Task<json::array>(const CadreApiService &)>;
    using Save = std::function<QCoro::Task<QString>(const CadreApiService &)>;

    ListTab(AppContext &ctx, MessageBar *bar, Fetch fetch, QWidget *parent = nullptr);
    void reload() override { _load(); }
    void _load() { loadTask(); }

    bool isLoading() const { return m_loading; }
    StatusView *status() const { return m_status; }
    const QList<json::object> &rows() const { return m_rows; }

protected:
    // Lays out the non-empty list under the column.
    virtual void build(QVBoxLayout *column) = 0;
    // A student's card: the circle, the name, the lines under it, the edit
    // button; Enter or a click on the card opens the form too.
    TapCard *card(int index, QLabel *circle, const QString &name, const QList<QWidget *> &lines, std::function<void()> onEdit);
    // The save after a form: green message and reload, or red and no reload
    // (in the form, which stays open).
    void save(Save op, QDialog *from) { saveTask(std::move(op), from); }
    void render();

private:
    QCoro::Task<void> loadTask();
    QCoro::Task<void> saveTask(Save op, QPointer<QDialog> from);

    Fetch m_fetch;
    StatusView *m_status;
    QVBoxLayout *m_column = nullptr;
    bool m_loading = true;
    QList<json::object> m_rows;
    RequestGeneration m_loads;
};

// A grey line under a card's name.
QLabel *cardLine(const QString &text, const QColor &color = QColor(), bool bold = false);

} // namespace Diriginte
