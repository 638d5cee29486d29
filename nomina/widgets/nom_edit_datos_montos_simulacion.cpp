/*
 * Builds a small dialog for one simulated amount, linking every control to its field in the
 * constructor, so that conectaDatos has only to open the data set and hand it to the shared data
 * source.
 */
#include "nomina/widgets/nom_edit_datos_montos_simulacion.h"

#include "foundation/widgets/contexto_ayuda.h"
#include "nomina/dm_nomina.h"
#include "nomina/nomina_numeros.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_text_box.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace cardo {

NomEditDatosMontosSimulacion::NomEditDatosMontosSimulacion(DmNomina &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("NomEditDatosMontosSimulacion"));
    setWindowTitle(QString::fromUtf8("Montos de Simulación"));
    setIndexDerechos(NominaNumeros::kDerechoSimulaEmpleado);
    setContextoAyuda(this, 0);
    // Only the active employee matters here; no second value is followed.
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);
    QWidget *area = areaEdicion();
    auto *forma = new QFormLayout(area);
    // Uses the field name as the object name too, so one argument both names the edit and links it
    // to its data.
    const auto numero = [this, area](const char *campo, MascaraNumerica mascara) {
        auto *n = new VelaDBNumero(area);
        n->setObjectName(QString::fromLatin1(campo));
        n->setMascaraNumerica(mascara);
        n->setDataSource(dataSource());
        n->setDataField(QString::fromLatin1(campo));
        return n;
    };
    auto *concepto = numero("CO_NUMERO", MascaraNumerica::mnEmpleado);
    concepto->setMaximumWidth(80);
    auto *descripcion = new VelaDBTextBox(area);
    descripcion->setObjectName(QStringLiteral("DESCRIPCION"));
    descripcion->setDataSource(dataSource());
    descripcion->setDataField(QStringLiteral("DESCRIPCION"));
    auto *fila = new QHBoxLayout();
    fila->addWidget(concepto);
    fila->addWidget(descripcion, 1);
    // The row is a layout, and QFormLayout sets no buddy for a layout, so this label is made by
    // hand to give &Concepto its shortcut target. The rows below pass a widget and get their buddy
    // from addRow.
    auto *titulo = new QLabel(QStringLiteral("&Concepto:"), area);
    titulo->setBuddy(concepto);
    forma->addRow(titulo, fila);
    forma->addRow(QStringLiteral("&Percepción:"), numero("MO_PERCEPC", MascaraNumerica::mnPesos));
    forma->addRow(QString::fromUtf8("&Deducción:"), numero("MO_DEDUCCI", MascaraNumerica::mnPesos));
    auto *referencia = new VelaDBEdit(area);
    referencia->setObjectName(QStringLiteral("MO_REFEREN"));
    referencia->setDataSource(dataSource());
    referencia->setDataField(QStringLiteral("MO_REFEREN"));
    forma->addRow(QStringLiteral("&Referencia:"), referencia);
    resize(460, 220);
}

void NomEditDatosMontosSimulacion::conectaDatos()
{
    VelaClientDataSet &ds = m_dm.cdsSimulaMontos();
    // The data set is opened before it is attached, so the controls linked in the constructor
    // first meet it with its data loaded.
    ds.conectar();
    dataSource()->setDataSet(&ds);
}

} // namespace cardo
