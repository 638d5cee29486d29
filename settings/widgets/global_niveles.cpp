#include "settings/widgets/global_niveles.h"

#include "ui/core/vela_edit.h"

#include <QFormLayout>
#include <QLabel>

namespace cardo {

GlobalNiveles::GlobalNiveles(DmBaseGlobal &global, TieneDerecho tieneDerecho, QWidget *parent)
    : BaseGlobal(global, std::move(tieneDerecho), parent)
{
    setObjectName(QStringLiteral("GlobalNiveles"));
    setWindowTitle(QStringLiteral("Áreas"));
    setIndexDerechos(489);
    setHelpContext(65102);
    setActualizaDiccion(true);
    auto *forma = new QFormLayout(areaCliente());
    for (int nivel = 1; nivel <= 12; ++nivel) {
        const int numero = nivel <= 9 ? 12 + nivel : 224 + nivel;
        auto *edit = creaGlobal<VelaEdit>(numero, areaCliente());
        edit->setMaxLength(25);
        edit->setMinimumWidth(220);
        QLabel *etiqueta = agregaFila(forma, QStringLiteral("Nivel %1:").arg(nivel), edit);
        // Levels 10 to 12 are kept with the others but not offered to the user.
        if (nivel > 9) {
            forma->setRowVisible(etiqueta, false);
        }
    }
}

} // namespace cardo
