/*
 * Supplies the session services, data module and sample forms that the form tests run against,
 * with no server. FormsDmPrueba registers itself as the current module, and the dialog, screen and
 * grid reach its data set through actual(). Add and modify go from a form to the data set, whose
 * events open the shared edit dialog. A module must therefore exist before any of these forms
 * connects or acts, and it must outlive their use of it.
 */
#include "ui_forms_test_support.h"

#include "ui/data/tests/ui_data_test_support.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/forms/servicios_forma.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>

namespace cardo {

void formsActiva(QWidget *widget)
{
    QApplication::setActiveWindow(widget->window());
    uiDataProcesa();
}

// Two rows of two columns give "1|A", a new line and "2|B"; a model with no rows gives an empty
// string.
QString formsFilas(const QAbstractItemModel &modelo)
{
    QStringList filas;
    for (int r = 0; r < modelo.rowCount(); ++r) {
        QStringList celdas;
        for (int c = 0; c < modelo.columnCount(); ++c) {
            celdas.append(modelo.index(r, c).data().toString());
        }
        filas.append(celdas.join(u'|'));
    }
    return filas.join(u'\n');
}

FormsDerechosPrueba::FormsDerechosPrueba()
{
    // The callback holds this object and reads derechos at each call, so a test can change the
    // rights after construction. The destructor calls limpia() because the callback must not be
    // used once this object is gone.
    ServiciosForma::actuales().tieneDerecho = [this](int indice, int bit) {
        return derechos.tieneDerecho(indice, bit);
    };
    ServiciosForma::actuales().valorActivoStr = [](TipoEstado tipo) {
        return tipo == TipoEstado::stEmpleado ? QStringLiteral("Empleado: 1 PRUEBA")
                                              : QStringLiteral("Periodo: 2026 Q 1");
    };
}

FormsDerechosPrueba::~FormsDerechosPrueba()
{
    ServiciosForma::limpia();
}

// Holds one module at a time: the constructor overwrites it and the destructor sets it to null.
static FormsDmPrueba *s_formsDmActual = nullptr;
static QPointer<FormsEditaTabla> s_formsEditaTabla;

FormsDmPrueba::FormsDmPrueba()
{
    s_formsDmActual = this;
    cds.setName(QStringLiteral("cdsTabla"));
    // adquiere is looked up at each fetch, so a test may set or replace it after construction;
    // when unset, the fetch adds nothing.
    cds.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        if (adquiere) {
            adquiere(ds);
        }
    };
    // Posting comes first so that a record still being edited enters the delta. The send is
    // counted before graba runs, so an attempt that throws is counted too. Without graba the
    // changes are merged as if the server had accepted them all.
    cds.alEnviarDatos = [this](VelaClientDataSet &ds) {
        ds.postData();
        ++envios;
        if (graba) {
            ds.reconciliar(graba(ds.deltaNull()));
        } else {
            ds.mergeChangeLog();
        }
    };
    // The record is appended before the dialog opens, so the dialog edits the new row; modifying
    // opens it on the current one.
    cds.alAgregar = [](VelaClientDataSet &ds) {
        ds.append();
        abreFormaEdicion(s_formsEditaTabla);
    };
    cds.alModificar = [](VelaClientDataSet &) { abreFormaEdicion(s_formsEditaTabla); };
    cds.events().onReconcileError = [this](ClientDataSet &row, UpdateKind kind, const ReconcileError &error) {
        return cds.reconciliaError(row, kind, error, QStringLiteral("TB_CODIGO"), error.message);
    };
}

FormsDmPrueba::~FormsDmPrueba()
{
    // The dialog goes first, while cds, to which it may still be bound, is alive: members are
    // destroyed only after this body.
    delete s_formsEditaTabla.data();
    s_formsDmActual = nullptr;
}

FormsDmPrueba *FormsDmPrueba::actual()
{
    return s_formsDmActual;
}

FormsEditaTabla::FormsEditaTabla(QWidget *parent)
    : BaseEdicion(parent)
{
    setObjectName(QStringLiteral("EditaTabla"));
    setWindowTitle(QStringLiteral("Estado Civil"));
    setIndexDerechos(kIndice);
    setTiposValorActivo(TipoEstado::stNinguno, TipoEstado::stEmpleado);
    m_codigo = new VelaDBEdit(areaEdicion());
    m_codigo->setObjectName(QStringLiteral("TB_CODIGO"));
    m_descripcion = new VelaDBEdit(areaEdicion());
    m_descripcion->setObjectName(QStringLiteral("TB_ELEMENT"));
    auto *layout = new QFormLayout(areaEdicion());
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addRow(QString::fromUtf8("Código:"), m_codigo);
    layout->addRow(QString::fromUtf8("Descripción:"), m_descripcion);
    setFirstControl(m_codigo);
    resize(460, 200);
}

// The edits are bound here and not in the constructor, so the dialog can be built with no module
// present; connecting without one throws.
void FormsEditaTabla::conectaDatos()
{
    FormsDmPrueba *dm = FormsDmPrueba::actual();
    if (dm == nullptr) {
        throw Error(QStringLiteral("Sin datos"));
    }
    dm->cds.conectar();
    dataSource()->setDataSet(&dm->cds);
    m_codigo->setDataSource(dataSource());
    m_codigo->setDataField(QStringLiteral("TB_CODIGO"));
    m_descripcion->setDataSource(dataSource());
    m_descripcion->setDataField(QStringLiteral("TB_ELEMENT"));
}

FormsPantallaTabla::FormsPantallaTabla(QWidget *parent)
    : BaseGridLectura(parent)
{
    setObjectName(QStringLiteral("PantallaTabla"));
    setWindowTitle(QStringLiteral("Estado Civil"));
    setIndexDerechos(FormsEditaTabla::kIndice);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stPeriodo);
    resize(640, 360);
}

void FormsPantallaTabla::conectaDatos()
{
    // Throws before the module is touched, which lets a test play a failed connection and then
    // clear the flag to try again.
    if (fallaConectar) {
        throw Error(QStringLiteral("Servidor fuera de linea"));
    }
    FormsDmPrueba::actual()->cds.conectar();
    dataSource()->setDataSet(&FormsDmPrueba::actual()->cds);
}

void FormsPantallaTabla::refrescaDatos()
{
    FormsDmPrueba::actual()->cds.refrescar();
}

void FormsPantallaTabla::agregar()
{
    FormsDmPrueba::actual()->cds.agregar();
}

// The deletion is sent straight away, with no edit dialog in between.
void FormsPantallaTabla::borrar()
{
    VelaClientDataSet &cds = FormsDmPrueba::actual()->cds;
    cds.borrar();
    cds.enviar();
}

void FormsPantallaTabla::modificar()
{
    FormsDmPrueba::actual()->cds.modificar();
}

FormsGridTabla::FormsGridTabla(QWidget *parent)
    : BaseGridEdicion(parent)
{
    setObjectName(QStringLiteral("GridTabla"));
    setWindowTitle(QStringLiteral("Captura de Estado Civil"));
    // Read once, at construction: a test sets indiceSiguiente before making the grid, and later
    // changes do not reach it.
    setIndexDerechos(indiceSiguiente);
    resize(560, 320);
}

void FormsGridTabla::conectaDatos()
{
    FormsDmPrueba::actual()->cds.conectar();
    dataSource()->setDataSet(&FormsDmPrueba::actual()->cds);
}

} // namespace cardo
