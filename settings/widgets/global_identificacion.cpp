#include "settings/widgets/global_identificacion.h"

#include "ui/core/vela_edit.h"
#include "ui/data/vela_key_lookup.h"

#include <QFormLayout>

namespace cardo {

GlobalIdentificacion::GlobalIdentificacion(DmBaseGlobal &global, TieneDerecho tieneDerecho, QWidget *parent)
    : BaseGlobal(global, std::move(tieneDerecho), parent)
{
    setObjectName(QStringLiteral("GlobalIdentificacion"));
    setWindowTitle(QStringLiteral("Identificación"));
    setIndexDerechos(488);
    setHelpContext(65101);
    auto *forma = new QFormLayout(areaCliente());
    const struct
    {
        int numero;
        const char *caption;
    } filas[] = {{1, "Razón Social:"}, {2, "Calle:"},  {208, "# Exterior:"}, {209, "# Interior:"},
                 {3, "Colonia:"},      {4, "Ciudad:"}, {5, "Estado:"},       {6, "Código Postal:"},
                 {7, "Teléfono:"},     {8, "R.F.C.:"}, {9, "# INFONAVIT:"},  {12, "Representante legal:"}};
    for (const auto &f : filas) {
        QWidget *control = nullptr;
        if (f.numero == 5) {
            auto *estado = creaGlobal<VelaKeyLookup>(f.numero, areaCliente());
            usaTabla(estado, "cdsEstado");
            control = estado;
        } else {
            auto *edit = creaGlobal<VelaEdit>(f.numero, areaCliente());
            edit->setMinimumWidth(320);
            control = edit;
        }
        agregaFila(forma, QString::fromUtf8(f.caption), control);
    }
}

void GlobalIdentificacion::formShow()
{
    BaseGlobal::formShow();
    findChild<QWidget *>(QStringLiteral("Global1"))->setFocus();
}

} // namespace cardo
