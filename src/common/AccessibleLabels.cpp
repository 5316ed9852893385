#include "common/AccessibleLabels.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QLabel>
#include <QVariant>

namespace forms {

namespace {

const char kDataName[] = "velarionDataName";

// Read when asked, so the value is never stale; QLabel::setText() announces the change itself
// while the label has no fixed accessible name.
class DataLabelAccessible : public QAccessibleWidget {
public:
    explicit DataLabelAccessible(QLabel *label) : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        const auto *label = static_cast<const QLabel *>(widget());
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        const QString name = label->property(kDataName).toString();
        const QString value = label->text();
        return value.isEmpty() ? name : name + QStringLiteral(": ") + value;
    }
};

QAccessibleInterface *dataLabelFactory(const QString &, QObject *o)
{
    auto *label = qobject_cast<QLabel *>(o);
    if (label && label->property(kDataName).isValid())
        return new DataLabelAccessible(label);
    return nullptr;
}

} // namespace

void installDataLabelReading()
{
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(dataLabelFactory);
    installed = true;
}

void setDataLabel(QLabel *label, const QString &name)
{
    installDataLabelReading();
    label->setTextFormat(Qt::PlainText);
    label->setProperty(kDataName, name);
    label->setAccessibleName(QString());
    // An interface made for the label before (Qt keeps one per object) would go on reading
    // the plain text: replace it.
    QAccessibleInterface *current = QAccessible::queryAccessibleInterface(label);
    if (current && !dynamic_cast<DataLabelAccessible *>(current)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
        QAccessible::queryAccessibleInterface(label);
    }
}

} // namespace forms

namespace forms {

namespace {

// Labels show what the archives hold and what the desk typed: a make written "<b>Honda</b>"
// reads as typed, never as markup. No label of the program shows markup of its own.
class PlainTextLabels : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Polish)
            if (auto *label = qobject_cast<QLabel *>(o))
                label->setTextFormat(Qt::PlainText);
        return false;
    }
};

} // namespace

void installPlainTextLabels(QObject *application)
{
    application->installEventFilter(new PlainTextLabels(application));
}

void setKeywordLabel(QLabel *label)
{
    label->setTextFormat(Qt::PlainText);
    label->hide();
    // A window of its own that is never shown: the window's accessible tree lists only its
    // child widgets, so a screen reader never reads the word. The label stays the window's
    // child object, found by its name and destroyed with it.
    label->setWindowFlags(Qt::Window);
    label->setAccessibleName(QString());
}

} // namespace forms
