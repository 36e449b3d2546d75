#include "ui/widgets/labels.h"

#include "ui/theme.h"

#include <QLabel>
#include <QStringList>

QLabel *plainLabel(const QString &text, const QString &style, const QString &name)
{
    auto *l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    if (!style.isEmpty())
        l->setStyleSheet(style);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

QLabel *emptyStateLabel(const QString &text, const QString &name)
{
    QLabel *l = plainLabel(text, QString(), name);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    AppTheme::setRole(l, "emptyState");
    return l;
}

QLabel *errorStateLabel(const QString &objectName)
{
    QLabel *l = plainLabel(QString(), QString(), objectName);
    AppTheme::setRole(l, "errorState");
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

QFont emojiFont(const QFont &base, qreal pointSize)
{
    QFont f = base;
    QStringList families = f.families();
    if (families.isEmpty())
        families << f.family();
    // Right after the text's own family: the later fallbacks draw some emoji
    // in black and white.
    families.insert(1, QStringLiteral("Noto Color Emoji"));
    f.setFamilies(families);
    if (pointSize > 0)
        f.setPointSizeF(pointSize);
    return f;
}
