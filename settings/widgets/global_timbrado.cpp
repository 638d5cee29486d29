#include "settings/widgets/global_timbrado.h"

#include <QCheckBox>
#include <QFormLayout>

namespace cardo {

GlobalTimbrado::GlobalTimbrado(DmBaseGlobal &global, TieneDerecho tieneDerecho, QWidget *parent)
    : BaseGlobal(global, std::move(tieneDerecho), parent)
{
    setObjectName(QStringLiteral("GlobalTimbrado"));
    setWindowTitle(QStringLiteral("Timbrado de Nómina"));
    setIndexDerechos(799);
    setHelpContext(65116);
    auto *forma = new QFormLayout(areaCliente());
    const std::pair<int, const char *> filas[] = {
        {266, "Enviar detalle de conceptos a timbrado:"},
        {265, "Enviar detalle de incapacidades a timbrado:"},
        {264, "Enviar detalle de tiempo extra a timbrado:"},
        {263, "Usar días de tipo de periodo como periodicidad de pago:"},
        {275, "Considerar empleados transferidos:"},
        {329, "Enviar detalle de Subcontrato a timbrado"},
    };
    for (const auto &[numero, caption] : filas) {
        agregaFila(forma, QString::fromUtf8(caption), creaGlobal<QCheckBox>(numero, areaCliente()));
    }
}

void GlobalTimbrado::formShow()
{
    BaseGlobal::formShow();
    findChild<QWidget *>(QStringLiteral("Global266"))->setFocus();
}

} // namespace cardo
