/*
 * Small helpers the edit forms use to lay out captioned rows and to fill the list of zones.
 */
#include "recursos/widgets/controles_edicion.h"

#include "ui/data/vela_db_key_combo.h"

#include <QFormLayout>
#include <QLabel>

namespace cardo {

QLabel *agregaRenglon(QFormLayout *forma, const char *etiqueta, QWidget *control)
{
    // The control needs its parent and object name beforehand: "IC_STATUS" gives a label named
    // "IC_STATUSlbl".
    auto *l = new QLabel(QString::fromUtf8(etiqueta), control->parentWidget());
    l->setObjectName(control->objectName() + QStringLiteral("lbl"));
    l->setBuddy(control);
    forma->addRow(l, control);
    return l;
}

void listaZonasGeograficas(VelaDBKeyCombo *zona)
{
    // The keys are letters, so the combo must not treat them as numbers.
    zona->setLlaveNumerica(false);
    zona->setLista({QStringLiteral("A=A"), QStringLiteral("B=B"), QStringLiteral("C=C")});
}

} // namespace cardo
