#include "settings/widgets/global_cafeteria.h"

#include "ui/core/vela_edit.h"

#include <QCheckBox>
#include <QFormLayout>

namespace cardo {

GlobalCafeteria::GlobalCafeteria(DmBaseGlobal &global, TieneDerecho tieneDerecho, QWidget *parent)
    : BaseGlobal(global, std::move(tieneDerecho), parent)
{
    setObjectName(QStringLiteral("GlobalCafeteria"));
    setWindowTitle(QStringLiteral("Cafetería"));
    setIndexDerechos(498);
    setHelpContext(65111);
    auto *forma = new QFormLayout(areaCliente());
    auto *letrero = creaGlobal<VelaEdit>(118, areaCliente());
    letrero->setMinimumWidth(260);
    agregaFila(forma, QStringLiteral("Letrero con éxito:"), letrero);
    agregaFila(forma, QStringLiteral("Agregar con error al importar:"),
               creaGlobal<QCheckBox>(119, areaCliente()));
}

void GlobalCafeteria::formShow()
{
    BaseGlobal::formShow();
    findChild<QWidget *>(QStringLiteral("Global118"))->setFocus();
}

} // namespace cardo
