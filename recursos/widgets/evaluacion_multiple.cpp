/*
 * Lets the user review a batch of competence evaluations and saves them together. The rows live in
 * DmRecursos::cdsEvaluacionSel, a working data set that preparaRenglones must have given its
 * fields before the dialog is built, since the constructor sets up the columns from them.
 * cambiaNivel alters the level of the current row, and accept copies the rows into
 * cdsHisCompEvalua and sends them. The dialog owns neither data set.
 */
#include "recursos/widgets/evaluacion_multiple.h"

#include "foundation/field.h"
#include "foundation/sql_filter.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "recursos/competencias_empleado.h"
#include "recursos/dm_recursos.h"
#include "ui/core/cursor_espera.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_grid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

// Gives null when no catalogue provider is installed, when the provider returns null or when the
// data set found is not a lookup; cambiaNivel checks for it.
VelaLookupDataSet *emCatalogo(DmRecursos &dm, const char *nombre)
{
    const ContextoRecursos &c = dm.contexto();
    return dynamic_cast<VelaLookupDataSet *>(c.dataSetCatalogos ? c.dataSetCatalogos(QLatin1String(nombre))
                                                                : nullptr);
}

} // namespace

// Fields are defined only on the first use; later calls keep the structure and just drop the rows,
// so calling it before each batch is fine.
void EvaluacionMultiple::preparaRenglones(DmRecursos &dm)
{
    VelaClientDataSet &sel = dm.cdsEvaluacionSel();
    if (!sel.isActive()) {
        sel.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
        sel.addFieldDef({QStringLiteral("CC_CODIGO"), FieldType::String, 6});
        sel.addFieldDef({QStringLiteral("PRETTYNAME"), FieldType::String, 150});
        sel.addFieldDef({QStringLiteral("CC_ELEMENT"), FieldType::String, 100});
        sel.addFieldDef({QStringLiteral("NC_DESCRIP"), FieldType::String, 50});
        sel.addFieldDef({QStringLiteral("NC_NIVEL"), FieldType::Integer});
        sel.addFieldDef({QStringLiteral("EC_COMENT"), FieldType::String, 100});
        sel.createDataSet();
    } else {
        sel.emptyDataSet();
    }
    // Clears the change log, so that emptying the rows is not kept as pending changes.
    sel.mergeChangeLog();
}

EvaluacionMultiple::EvaluacionMultiple(DmRecursos &dm, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EvaluacionMultiple"));
    setWindowTitle(QString::fromUtf8("Evaluación múltiple"));
    auto *vertical = new QVBoxLayout(areaCliente());
    auto *barra = new QHBoxLayout;
    barra->addWidget(new QLabel(QString::fromUtf8("Seleccionar el nivel de evaluación de cada competencia"),
                                areaCliente()));
    m_cambiarNivel = new QPushButton(QStringLiteral("Cambiar Nivel"), areaCliente());
    m_cambiarNivel->setObjectName(QStringLiteral("btnCambiarNivel"));
    m_cambiarNivel->setToolTip(
        QString::fromUtf8("Para activar esta Opción de clic la celda correspondiente a la columna Nivel"));
    // Starts disabled and is enabled by the currentChanged handler once the current cell is in the
    // level column.
    m_cambiarNivel->setEnabled(false);
    // Without this, Qt makes a button in a dialog an auto-default one, and Enter could open the
    // level search instead of confirming.
    m_cambiarNivel->setAutoDefault(false);
    barra->addStretch(1);
    barra->addWidget(m_cambiarNivel);
    vertical->addLayout(barra);
    m_grid = new VelaGrid(areaCliente());
    m_grid->setObjectName(QStringLiteral("GridEvaluaciones"));
    vertical->addWidget(m_grid);
    VelaClientDataSet &sel = m_dm.cdsEvaluacionSel();
    // Every field is hidden first and the four listed below are shown again, so key fields such as
    // CC_CODIGO stay in the rows without appearing as columns. This comes before the grid receives
    // the data set.
    for (int i = 0; i < sel.fieldCount(); ++i) {
        sel.fieldAt(i).setVisible(false);
    }
    for (const auto &[campo, titulo] :
         {std::pair{"PRETTYNAME", "Empleado"}, std::pair{"CC_ELEMENT", "Competencia"},
          std::pair{"NC_DESCRIP", "Nivel"}, std::pair{"EC_COMENT", "Observaciones"}}) {
        if (Field *f = sel.findField(QLatin1String(campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
    m_grid->setDataSet(&sel);
    m_grid->resizeColumnsToContents();
    resize(720, 380);
    // Connected after the data set is assigned, because a Qt view gets a new selection model
    // whenever its model is replaced, and a connection to the former one would no longer fire. The
    // column is looked up by field name at each change, so it does not depend on column order.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &actual) {
                m_cambiarNivel->setEnabled(actual.isValid() &&
                                           actual.column() ==
                                               m_grid->tableModel()->columnOf(QStringLiteral("NC_DESCRIP")));
            });
    connect(m_cambiarNivel, &QPushButton::clicked, this, enSlot(this, [this] { cambiaNivel(); }));
}

EvaluacionMultiple::~EvaluacionMultiple()
{
    // The data set belongs to DmRecursos and outlives the dialog, so the grid lets go of it before
    // the child widgets are destroyed.
    m_grid->setDataSet(nullptr);
}

void EvaluacionMultiple::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    // Sized again here because the constructor may have measured the columns against other rows.
    m_grid->resizeColumnsToContents();
}

void EvaluacionMultiple::cambiaNivel()
{
    VelaClientDataSet &sel = m_dm.cdsEvaluacionSel();
    VelaLookupDataSet *niveles = emCatalogo(m_dm, "cdsCompNiveles");
    // Without a current row or a level catalogue there is nothing to change, so the call simply
    // returns.
    if (!sel.isActive() || sel.isEmpty() || niveles == nullptr) {
        return;
    }
    niveles->conectar();
    QString llave;
    QString descripcion;
    // Limits the search to the levels of the current row's competence group.
    const QString filtro = QStringLiteral("CC_CODIGO = %1")
                               .arg(agregaApostrofes(sel.field(QStringLiteral("CC_CODIGO")).asString()));
    // A cancelled search or an empty key leaves the row untouched.
    if (!niveles->search(filtro, llave, descripcion) || llave.isEmpty()) {
        return;
    }
    sel.edit();
    // Number and description are written in the same edit so they stay in step: the grid shows
    // NC_DESCRIP, but accept saves NC_NIVEL.
    sel.field(QStringLiteral("NC_NIVEL")).setAsInteger(llave.toInt());
    sel.field(QStringLiteral("NC_DESCRIP")).setAsString(descripcion);
    sel.post();
}

// Closes the dialog only after a complete save. An exception inside the lambda makes atrapaError
// report failure, and the dialog stays open with its rows.
void EvaluacionMultiple::accept()
{
    const bool grabado = atrapaError(windowTitle(), [this] {
        VelaClientDataSet &sel = m_dm.cdsEvaluacionSel();
        // Comes before the loop so that an edit still open in the grid is part of what is copied.
        sel.postData();
        VelaClientDataSet &evaluaciones = m_dm.cdsHisCompEvalua();
        const CursorEspera espera;
        evaluaciones.conectar();
        {
            // Keeps the grid from following the cursor through the loop. The inner block ends
            // before the send, so controls are enabled again by then, also when a post throws.
            const ClientDataSet::ControlsDisabled quietos(sel);
            for (sel.first(); !sel.eof(); sel.next()) {
                evaluaciones.append();
                evaluaciones.field(QStringLiteral("CB_CODIGO"))
                    .setAsInteger(sel.field(QStringLiteral("CB_CODIGO")).asInteger());
                evaluaciones.field(QStringLiteral("CC_CODIGO"))
                    .setAsString(sel.field(QStringLiteral("CC_CODIGO")).asString());
                evaluaciones.field(QStringLiteral("NC_NIVEL"))
                    .setAsInteger(sel.field(QStringLiteral("NC_NIVEL")).asInteger());
                evaluaciones.field(QStringLiteral("EC_COMENT"))
                    .setAsString(sel.field(QStringLiteral("EC_COMENT")).asString());
                try {
                    evaluaciones.post();
                } catch (...) {
                    // cancel drops the row being added and cancelUpdates the ones already posted
                    // by this loop, so a second OK does not add them twice. The rethrow hands the
                    // error to atrapaError.
                    evaluaciones.cancel();
                    evaluaciones.cancelUpdates();
                    throw;
                }
            }
        }
        evaluaciones.enviar();
    });
    // A send that returns without throwing may still leave changes pending, so the change count is
    // checked as well.
    if (grabado && m_dm.cdsHisCompEvalua().changeCount() == 0) {
        VelaDlgModal::accept();
    }
}

} // namespace cardo
