/*
 * Builds a small form with a course lookup and a date field; conectaDatos then joins both to the
 * course calendar's data set, and BaseEdicion supplies the rest of the dialog.
 */
#include "catalogos/widgets/edit_cat_calendario.h"

#include "catalogos/dm_catalogos.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_key_lookup.h"

#include <QFormLayout>

namespace cardo {

namespace {

const QString kCalendarioCaption = QStringLiteral("Calendario de Cursos");

} // namespace

EditCatCalendario::EditCatCalendario(DmCatalogos &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditCatCalendario"));
    setWindowTitle(kCalendarioCaption);
    setIndexDerechos(kDerecho);
    setProperty("helpCtx", kAyuda);
    auto *forma = new QFormLayout(areaEdicion());
    forma->setContentsMargins(12, 12, 12, 12);
    auto *curso = new VelaDBKeyLookup(areaEdicion());
    // The object name is the field name, and conectaDatos asks control() for this same name; it
    // uses the cast result unchecked, so both must change together.
    curso->setObjectName(QStringLiteral("CU_CODIGO"));
    curso->setOpcional(false);
    forma->addRow(QStringLiteral("Curso:"), curso);
    m_controles.agrega(curso);
    auto *fecha = new VelaDBFecha(areaEdicion());
    fecha->setObjectName(QStringLiteral("CC_FECHA"));
    fecha->setMaximumWidth(150);
    forma->addRow(QStringLiteral("Fecha:"), fecha);
    m_controles.agrega(fecha);
    setFirstControl(curso);
    resize(460, 160);
}

void EditCatCalendario::conectaDatos()
{
    // The lookup gets its connected course catalogue before the calendar is attached, so the list
    // is in place when a record's CU_CODIGO reaches the control.
    VelaLookupDataSet &cursos = m_dm.cdsCursos();
    cursos.conectar();
    qobject_cast<VelaDBKeyLookup *>(control(QStringLiteral("CU_CODIGO")))->setLookupDataset(&cursos);
    VelaClientDataSet &calendario = m_dm.cdsCalendario();
    calendario.conectar();
    dataSource()->setDataSet(&calendario);
    m_controles.enlaza(dataSource());
}

} // namespace cardo
