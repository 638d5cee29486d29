#include "nomina/widgets/grid_dias_horas.h"

#include "foundation/field.h"
#include "foundation/silent_abort.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "nomina/dm_nomina.h"
#include "nomina/widgets/panel_datos_nomina.h"
#include "nomina/widgets/tipo_excepcion.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/data_source.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/vela_db_grid.h"
#include "ui/forms/editor_flotante.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kGridDiasHorasCaption = "Excepciones de Días y Horas";
constexpr int kGridDiasHorasAyuda = 33211;

const LetraExcepcion kLetrasExcepcion[] = {
    {'O', "H", 0, "Horas Ordinarias"},
    {'E', "H", 1, "Horas Extras"},
    {'R', "H", 4, "Horas Retardo"},
    {'L', "H", 6, "Horas Adicionales"},
    {'D', "H", 5, "Horas Domingo"},
    {'2', "H", 2, "Horas Dobles"},
    {'3', "H", 3, "Horas Triples"},
    {'S', "H", 7, "Horas Festivo Trab."},
    {'T', "H", 8, "Horas Descanso Trab."},
    {'U', "H", 9, "Horas Vacaciones Trab."},
    {'X', "H", 10, "Horas Permiso c/Goce"},
    {'Y', "H", 11, "Horas Permiso s/Goce"},
    {'F', "D", 0, "Días Falta Injustificada"},
    {'V', "D", 6, "Días Vacaciones"},
    {'G', "D", 8, "Días Aguinaldo"},
    {'N', "D", 10, "Días No Trabajados"},
    {'A', "D", 9, "Días Asistencia"},
    {'Q', "D", 11, "Días Retardo"},
    {'M', "D", 13, "Días IMSS"},
    {'W', "D", 14, "Días E y M"},
    {'H', "D", 12, "Días Ajuste"},
    {'P', "D", 15, "Días Prima Vacacional"},
};

// The answers to a row already stored, in the order of OperacionConflicto.
const char *const kGridDiasHorasOperaciones[] = {"Reportar Error", "Dejar Anteriores", "Sumar Días/Horas",
                                                 "Sustituir Días/Horas"};

int gridPeriodoColumna(const BaseGridEdicion &grid, const char *campo)
{
    const DataSetTableModel *modelo = grid.grid()->tableModel();
    for (int c = 0; modelo != nullptr && c < modelo->columnCount(); ++c) {
        if (const Field *f = modelo->fieldAt(c);
            f != nullptr && f->fieldName().compare(QLatin1String(campo), Qt::CaseInsensitive) == 0) {
            return c;
        }
    }
    return -1;
}

} // namespace

const LetraExcepcion *letraExcepcion(QChar letra)
{
    const QChar mayuscula = letra.toUpper();
    for (const LetraExcepcion &l : kLetrasExcepcion) {
        if (mayuscula == QLatin1Char(l.letra)) {
            return &l;
        }
    }
    return nullptr;
}

std::span<const LetraExcepcion> letrasExcepcion()
{
    return kLetrasExcepcion;
}

Field *campoGridPeriodo(const BaseGridEdicion &grid)
{
    const DataSetTableModel *modelo = grid.grid()->tableModel();
    const ClientDataSet *ds = grid.dataSetEdicion();
    if (modelo == nullptr || ds == nullptr || !ds->isActive()) {
        return nullptr;
    }
    return modelo->fieldAt(grid.grid()->currentIndex().column());
}

void asignaBusquedaGrid(BaseGridEdicion &grid, Field &campo, int llave)
{
    ClientDataSet *ds = grid.dataSetEdicion();
    if (ds == nullptr || !ds->isActive()) {
        return;
    }
    if (ds->state() == DataSetState::Browse) {
        ds->edit();
    }
    campo.setAsInteger(llave);
}

bool buscaEmpleadoGrid(DmNomina &dm, BaseGridEdicion &grid, Field &campo)
{
    if (campo.fieldName() != QLatin1String("CB_CODIGO")) {
        return false;
    }
    QString numero;
    QString nombre;
    if (!dm.contexto().buscaEmpleado || !dm.contexto().buscaEmpleado(numero, nombre)) {
        return false;
    }
    asignaBusquedaGrid(grid, campo, numero.trimmed().toInt());
    return true;
}

void columnasGridPeriodo(BaseGridEdicion &grid, ClientDataSet &ds,
                         std::initializer_list<std::pair<const char *, const char *>> columnas)
{
    for (int i = 0; i < ds.fieldCount(); ++i) {
        ds.fieldAt(i).setVisible(false);
    }
    for (const auto &[campo, titulo] : columnas) {
        if (Field *f = ds.findField(QString::fromLatin1(campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
    // The model shows the columns in this order: no header section has to move.
    QStringList orden;
    for (const auto &c : columnas) {
        orden.push_back(QString::fromLatin1(c.first));
    }
    VelaDbGrid *g = grid.grid();
    g->tableModel()->setColumnOrder(std::move(orden));
    grid.dataSource()->setDataSet(nullptr);
    grid.dataSource()->setDataSet(&ds);
    // The names and texts need room; the numbers little.
    const std::pair<const char *, int> anchos[] = {
        {"CB_CODIGO", 70}, {"PRETTYNAME", 230}, {"FA_MOTIVO", 170}, {"FA_FEC_INI", 140},
        {"CO_NUMERO", 50}, {"CO_DESCRIP", 190}, {"MO_MONTO", 100},  {"ERROR", 300}};
    for (const auto &[campo, ancho] : anchos) {
        const int columna = gridPeriodoColumna(grid, campo);
        if (columna >= 0) {
            g->setColumnWidth(columna, ancho);
        }
    }
    muestraColumnaError(grid, false);
}

void muestraColumnaError(BaseGridEdicion &grid, bool hayErrores)
{
    const int columna = gridPeriodoColumna(grid, "ERROR");
    if (columna < 0) {
        return;
    }
    grid.grid()->setColumnHidden(columna, !hayErrores);
}

QComboBox *creaOperacionGrid(BaseGridEdicion &grid, const char *etiqueta, const char *const (&textos)[4],
                             const char *nombre, int actual)
{
    auto *fila = new QWidget(grid.areaCliente());
    auto *horizontal = new QHBoxLayout(fila);
    horizontal->setContentsMargins(6, 4, 6, 4);
    horizontal->addWidget(new QLabel(QString::fromUtf8(etiqueta), fila));
    auto *operacion = new QComboBox(fila);
    operacion->setObjectName(QString::fromLatin1(nombre));
    for (const char *texto : textos) {
        operacion->addItem(QString::fromUtf8(texto));
    }
    operacion->setCurrentIndex(actual);
    horizontal->addWidget(operacion);
    horizontal->addStretch(1);
    if (auto *vertical = qobject_cast<QVBoxLayout *>(grid.areaCliente()->layout())) {
        vertical->insertWidget(1, fila);
    }
    return operacion;
}

GridDiasHoras::GridDiasHoras(DmNomina &dm, QWidget *parent)
    : BaseGridEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("GridDiasHoras"));
    setWindowTitle(QString::fromUtf8(kGridDiasHorasCaption));
    setContextoAyuda(this, kGridDiasHorasAyuda);
    setTiposValorActivo(TipoEstado::stPeriodo, TipoEstado::stNinguno);
    m_operacion = creaOperacionGrid(*this, "Si ya Existe:", kGridDiasHorasOperaciones, "cbOperacion",
                                    int(m_dm.operacionConflicto));
    auto *fecha = new VelaFecha(this);
    fecha->setObjectName(QStringLiteral("zFecha_FA_FEC_INI"));
    fecha->setOpcional(true);
    m_fecha = new EditorFlotante(*grid(), QStringLiteral("FA_FEC_INI"), fecha);
    // Out of the date: on to the days of a day row, the hours of an hour row.
    connect(m_fecha, &EditorFlotante::regresa, this, [this] {
        const ClientDataSet *ds = dataSetEdicion();
        const bool horas = ds != nullptr && ds->isActive() &&
                           ds->field(QStringLiteral("FA_DIA_HOR")).asString() == QLatin1String("H");
        vaAColumna(horas ? "FA_HORAS" : "FA_DIAS");
    });
    resize(860, 480);
}

void GridDiasHoras::conectaDatos()
{
    VelaClientDataSet &ds = m_dm.cdsExcepciones();
    // A kept dialog shows the answer in force, which the other period grid may have changed.
    m_operacion->setCurrentIndex(int(m_dm.operacionConflicto));
    // Read with the dialog's "only new rows" choice.
    ds.refrescar();
    columnasGridPeriodo(*this, ds,
                        {{"CB_CODIGO", "Número"},
                         {"PRETTYNAME", "Nombre Completo"},
                         {"FA_MOTIVO", "Tipo"},
                         {"FA_FEC_INI", "Fecha"},
                         {"FA_DIAS", "Días"},
                         {"FA_HORAS", "Horas"},
                         {"ERROR", "Error"}});
    m_fecha->coloca();
}

void GridDiasHoras::escribirCambios()
{
    m_dm.operacionConflicto = OperacionConflicto(m_operacion->currentIndex());
    const auto muestra = qScopeGuard([this] { muestraColumnaError(*this, m_dm.hayErroresFila()); });
    BaseGridEdicion::escribirCambios();
    // Rows the server refused stay pending with their text: the dialog stays open on them.
    if (m_dm.cdsExcepciones().changeCount() > 0) {
        throw SilentAbort();
    }
}

QString GridDiasHoras::campoActual() const
{
    const DataSetTableModel *modelo = grid()->tableModel();
    const Field *f = modelo != nullptr ? modelo->fieldAt(grid()->currentIndex().column()) : nullptr;
    return f != nullptr ? f->fieldName() : QString();
}

void GridDiasHoras::vaAColumna(const char *campo)
{
    const int columna = gridPeriodoColumna(*this, campo);
    if (columna >= 0) {
        grid()->setFocus();
        grid()->setCurrentIndex(
            grid()->tableModel()->index(std::max(grid()->currentIndex().row(), 0), columna));
    }
}

int GridDiasHoras::siguienteColumna() const
{
    const QString campo = campoActual();
    const ClientDataSet *ds = dataSetEdicion();
    const bool horas = ds != nullptr && ds->isActive() &&
                       ds->field(QStringLiteral("FA_DIA_HOR")).asString() == QLatin1String("H");
    if (campo == QLatin1String("FA_FEC_INI") && horas) {
        const int columna = gridPeriodoColumna(*this, "FA_HORAS");
        return columna >= 0 ? columna : BaseGridEdicion::siguienteColumna();
    }
    if (campo == QLatin1String("FA_DIAS") && !horas) {
        return primerColumna();
    }
    return BaseGridEdicion::siguienteColumna();
}

void GridDiasHoras::buscar()
{
    Field *campo = campoGridPeriodo(*this);
    if (campo == nullptr || !enGridEdicion() || buscaEmpleadoGrid(m_dm, *this, *campo)) {
        return;
    }
    ClientDataSet *ds = dataSetEdicion();
    if (campo->fieldName() == QLatin1String("FA_MOTIVO")) {
        QString tipo;
        int motivo = 0;
        if (escogeTipoExcepcion(ds->field(QStringLiteral("FA_DIA_HOR")).asString(),
                                ds->field(QStringLiteral("FA_MOTIVO")).asInteger(), tipo, motivo)) {
            if (ds->state() == DataSetState::Browse) {
                ds->edit();
            }
            ds->field(QStringLiteral("FA_DIA_HOR")).setAsString(tipo);
            ds->field(QStringLiteral("FA_MOTIVO")).setAsInteger(motivo);
        }
        vaAColumna("FA_FEC_INI");
    }
}

bool GridDiasHoras::keyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (enGridEdicion() && campoActual() == QLatin1String("FA_MOTIVO") &&
        (modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier && key >= Qt::Key_Space &&
        key <= Qt::Key_AsciiTilde) {
        // In "Tipo" only the hot letters count; any other key is swallowed.
        if (const LetraExcepcion *l = letraExcepcion(QChar(key))) {
            ClientDataSet &ds = *dataSetEdicion();
            const QString tipo = QString::fromLatin1(l->tipo);
            if (ds.field(QStringLiteral("FA_DIA_HOR")).asString() != tipo ||
                ds.field(QStringLiteral("FA_MOTIVO")).asInteger() != l->motivo) {
                if (ds.state() == DataSetState::Browse) {
                    ds.edit();
                }
                ds.field(QStringLiteral("FA_DIA_HOR")).setAsString(tipo);
                ds.field(QStringLiteral("FA_MOTIVO")).setAsInteger(l->motivo);
            }
            vaAColumna("FA_FEC_INI");
        }
        return true;
    }
    // A character typed on "Fecha" goes to the date editor over the cell.
    if (enGridEdicion() && campoActual() == QLatin1String("FA_FEC_INI") &&
        (modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier && key > Qt::Key_Space &&
        key <= Qt::Key_AsciiTilde) {
        const QKeyEvent tecla(QEvent::KeyPress, key, modifiers, QString(QChar(key)));
        if (m_fecha->tomaTecla(tecla)) {
            return true;
        }
    }
    return BaseGridEdicion::keyDown(key, modifiers);
}

} // namespace cardo
