#pragma once
// A long list of the library as model/view: one painted card per row (an
// icon, a title, a subtitle in its colour, up to three small icon buttons at
// the right), for the loans of the circulation desk and the readers. The
// buttons answer the mouse; Enter on a row presses its first button,
// Delete its last.
#include <QAbstractListModel>
#include <QColor>
#include <QListView>
#include <QStyledItemDelegate>

struct BiblioCard {
    QString icon;
    QColor iconColor;
    QString title;
    QString subtitle;
    QColor subtitleColor;
    struct Button {
        QString icon;
        QColor color;
        QString tooltip;
        bool enabled = true;
    };
    QList<Button> buttons;
};

class BiblioCardModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    void setCards(QList<BiblioCard> cards);
    const BiblioCard &card(int row) const { return m_cards.at(row); }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<BiblioCard> m_cards;
};

class BiblioCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit BiblioCardDelegate(BiblioCardModel *model, QObject *parent = nullptr);
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option, const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option, const QModelIndex &index) override;
    // Button `i` of `n` in a row's rectangle.
    static QRect buttonRect(const QRect &row, int i, int n);

Q_SIGNALS:
    void buttonClicked(int row, int button);

private:
    BiblioCardModel *m_model;
};

class BiblioCardList : public QListView {
    Q_OBJECT
public:
    // `fitContents`: as tall as its rows (inside a scrolling page), else it scrolls itself.
    explicit BiblioCardList(const QString &objectName, bool fitContents, QWidget *parent = nullptr);
    void setCards(QList<BiblioCard> cards);
    BiblioCardModel *cards() const { return m_model; }
    // What a click on the button does (also Enter and Delete).
    void press(int row, int button);
    QRect buttonRect(int row, int button) const;

Q_SIGNALS:
    void buttonClicked(int row, int button);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    BiblioCardModel *m_model;
    bool m_fit;
};
