#pragma once
// A field that chooses one record of a caller's list by typing: a
// suggestion list under the field (the caller's filter decides what it
// holds; one- or two-line entries), arrows and Enter or a click choose, and
// an optional clear button forgets the choice. Typing alone never changes
// the chosen record; only choosing an entry does.
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QCompleter;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QAbstractItemView;
class QAction;

class TypeAheadPicker : public QWidget {
    Q_OBJECT
public:
    struct Entry {
        int key = 0; // the caller's record (an index of its list)
        QString title;
        QString subtitle; // "" for a one-line entry
    };
    // The entries for what is typed, in the order they show.
    using Source = std::function<QList<Entry>(const QString &typed)>;

    TypeAheadPicker(const QString &label, const QString &hint, QWidget *parent = nullptr);

    void setSource(Source source) { m_source = std::move(source); }
    // A clear button (with this tooltip) while a record is chosen.
    void setClearable(const QString &tooltip);
    // Shows a record as chosen (its display text in the field), or none.
    void setChosen(std::optional<int> key, const QString &displayText = QString());
    std::optional<int> chosen() const { return m_chosen; }
    // A message under the field ("" hides it).
    void setError(const QString &text);
    QString error() const;
    QLineEdit *field() const { return m_field; }
    // The suggestion list (shown under the field while suggestions are offered).
    QAbstractItemView *popup() const;
    // Opens the suggestions for the field's text (typing does it too).
    void showSuggestions();
    // The suggestions now offered, in order (for tests and keyboard users).
    QList<Entry> suggestions() const { return m_shown; }
    // Chooses the offered entry at `row`, as a click on it does.
    void choose(int row);

Q_SIGNALS:
    void picked(int key);
    void cleared();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QLineEdit *m_field;
    QLabel *m_error;
    QAction *m_clearAction = nullptr;
    QCompleter *m_completer;
    QStandardItemModel *m_model;
    Source m_source;
    QList<Entry> m_shown;
    std::optional<int> m_chosen;
};
