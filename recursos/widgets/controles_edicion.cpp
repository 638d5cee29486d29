#include "recursos/widgets/controles_edicion.h"

#include <QFormLayout>
#include <QLabel>

namespace cardo {

QLabel *agregaRenglon(QFormLayout *forma, const char *etiqueta, QWidget *control)
{
    auto *l = new QLabel(QString::fromUtf8(etiqueta), control->parentWidget());
    l->setObjectName(control->objectName() + QStringLiteral("lbl"));
    l->setBuddy(control);
    forma->addRow(l, control);
    return l;
}

} // namespace cardo
