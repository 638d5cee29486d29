#include "settings/widgets/global_capacitacion.h"

#include "settings/dm_base_global.h"
#include "ui/core/vela_edit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace cardo {

GlobalCapacitacion::GlobalCapacitacion(DmBaseGlobal &global, TieneDerecho tieneDerecho, QWidget *parent)
    : BaseGlobal(global, std::move(tieneDerecho), parent)
{
    setObjectName(QStringLiteral("GlobalCapacitacion"));
    setWindowTitle(QStringLiteral("Capacitación"));
    setIndexDerechos(495);
    setHelpContext(65108);
    auto *columna = new QVBoxLayout(areaCliente());
    auto *arriba = new QFormLayout;
    auto *giro = creaGlobal<QPlainTextEdit>(80, areaCliente());
    giro->setFixedHeight(60);
    agregaFila(arriba, QStringLiteral("Giro de empresa:"), giro);
    columna->addLayout(arriba);

    auto *stps = new QGroupBox(QStringLiteral(" Secretaría de Trabajo y Previsión Social "), areaCliente());
    auto *formaStps = new QFormLayout(stps);
    for (const auto &[numero, caption] :
         {std::pair{81, "# de Registro:"}, std::pair{82, "Representante de empresa:"},
          std::pair{83, "Representante de empleados:"}}) {
        auto *edit = creaGlobal<VelaEdit>(numero, stps);
        edit->setMinimumWidth(280);
        agregaFila(formaStps, QString::fromUtf8(caption), edit);
    }
    columna->addWidget(stps);

    // The criteria: undefined, classification, shift, then the named org levels, so that a value
    // v from 3 on is org level v - 2.
    QStringList criterios{QStringLiteral("<Indefinido>"), QStringLiteral("Clasificación"),
                          QStringLiteral("Turno")};
    for (int nivel = 1; nivel <= 9; ++nivel) {
        const QString nombre = global.getGlobalString(12 + nivel).trimmed();
        if (nombre.isEmpty()) {
            break;
        }
        criterios.append(nombre);
    }
    auto *adicionales =
        new QGroupBox(QStringLiteral(" Criterios adicionales de programación "), areaCliente());
    auto *formaAdicionales = new QFormLayout(adicionales);
    for (const auto &[numero, caption] : {std::pair{125, "Cursos:"}, std::pair{228, "Certificaciones:"}}) {
        auto *combo = creaGlobal<QComboBox>(numero, adicionales);
        combo->addItems(criterios);
        agregaFila(formaAdicionales, QString::fromUtf8(caption), combo);
    }
    columna->addWidget(adicionales);
}

} // namespace cardo
