#pragma once
// The two lists of the template library, as models and painted rows: the
// categories of a department (indented subcategories, greyed rows without
// templates that cannot be chosen, count badges) and the templates of a
// category or a search (type avatar with its status dot, code box, name,
// breadcrumb, chips, and the chevron, spinner or open button at the end).
#include "core/json/json_read.h"

#include <QAbstractListModel>
#include <QColor>
#include <QStyledItemDelegate>
#include <optional>

namespace ScimStyle {
QColor statusColor(const QString &status);
QColor tipColor(const QString &tip);
} // namespace ScimStyle

class ScimCategoriiModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    void setCategorii(QList<json::object> categorii);
    void setSelectata(std::optional<qint64> id);
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    qint64 idAt(int row) const;
    bool selectata(int row) const;
    const json::object &at(int row) const { return m_categorii[row]; }

private:
    QList<json::object> m_categorii;
    std::optional<qint64> m_selectata;
};

class ScimCategorieDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override;
    QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const override;
};

class ScimTemplateModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { ObjectRole = Qt::UserRole + 1, OpeningRole, BreadcrumbRole };
    using QAbstractListModel::QAbstractListModel;
    // `breadcrumbs`: each row shows its department and category (search results).
    void setTemplateuri(QList<json::object> templateuri, bool breadcrumbs);
    void setDeschis(std::optional<qint64> id);
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    const json::object &at(int row) const { return m_templateuri[row]; }
    bool breadcrumbs() const { return m_breadcrumbs; }

private:
    QList<json::object> m_templateuri;
    bool m_breadcrumbs = false;
    std::optional<qint64> m_deschis;
};

class ScimTemplateDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override;
    QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const override;
    bool helpEvent(QHelpEvent *e, QAbstractItemView *view, const QStyleOptionViewItem &o, const QModelIndex &i) override;
    // Where the open button of a row lies (the row's rectangle given).
    static QRect openButtonRect(const QRect &row);
};
