/*
 * Binds a page of controls to the employee record held by the data module, and keeps the texts
 * derived from that record in step with it. conectaDatos opens the lookups first, then the record,
 * and then attaches it to the page's data source, whose notices lead to calculaTextos. The control
 * builders attach their boxes to that same source, so one binding feeds them together. Readers
 * such as texto and entero go to the data set directly and give an empty value when there is no
 * record. Services missing from the shared ServiciosEmpleado or from the module's context end in a
 * message or a neutral value.
 */
#include "recursos/widgets/base_empleado.h"

#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/dm_recursos.h"
#include "recursos/servicios_recursos.h"
#include "recursos/sistema_recursos.h"
#include "recursos/kardex.h"
#include "recursos/validador_rfc.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/tablas/check_tabla.h"

#include <QDate>
#include <QFormLayout>
#include <QLabel>

namespace cardo {

// One instance for the whole program, built on the first call. It is handed out by non-const
// reference, so a service set on it is seen by every later caller.
ServiciosEmpleado &ServiciosEmpleado::actuales()
{
    static ServiciosEmpleado servicios;
    return servicios;
}

RfcValidator &ServiciosEmpleado::validadorRfc()
{
    // A validator assigned beforehand is kept; otherwise the serviceless one is created on first
    // use and reused afterwards.
    if (!rfc) {
        rfc = std::make_shared<RfcValidatorSinServicio>();
    }
    return *rfc;
}

DateTime ServiciosEmpleado::hoyServicio() const
{
    return hoy ? hoy() : DateTime::fromQDate(QDate::currentDate());
}

const QString &ServiciosEmpleado::textoNoImplementada()
{
    static const QString texto = QString::fromUtf8("Esta opción no ha sido implementada");
    return texto;
}

namespace {

// The lookups that conectaLookup read (they were closed or due for a refresh), so that a page knows
// whether its texts must follow them.
int g_beLookupsLeidos = 0;

} // namespace

void conectaLookup(VelaLookupDataSet *lookup)
{
    if (lookup != nullptr) {
        // Tested before conectar, since connecting can change both answers. The counter only
        // grows, so callers compare two readings: 4 before and 6 after means two lookups were read
        // in between.
        if (!lookup->isActive() || lookup->hayQueRefrescar()) {
            ++g_beLookupsLeidos;
        }
        lookup->conectar();
    }
}

BaseEmpleado::BaseEmpleado(DmRecursos &dm, const char *caption, int derecho, int ayuda, QWidget *parent)
    : BaseConsulta(parent)
    , m_dm(dm)
{
    setWindowTitle(QString::fromUtf8(caption));
    setIndexDerechos(derecho);
    setContextoAyuda(this, ayuda);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stNinguno);
    resize(760, 460);
    // Runs for each data notice of the source. A closed or absent data set also clears the
    // remembered change, so that a later scroll is not taken for its echo.
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) {
        VelaClientDataSet *ds = empleado();
        if (ds == nullptr || !ds->isActive()) {
            m_textosTrasCambio = false;
            return;
        }
        // A record read tells the whole change, then the move to its row: the texts of that row
        // were computed with the first notice.
        const DataEvent evento = dataSource()->currentEvent();
        // Example: DataSetChanged on row 1 computes the texts and remembers row 1; the Scrolled
        // that follows on row 1 is skipped and clears the flag. A second Scrolled on row 1, or one
        // to row 2, computes again.
        if (evento == DataEvent::Scrolled && m_textosTrasCambio && ds->recNo() == m_textosFila) {
            m_textosTrasCambio = false;
            return;
        }
        m_textosTrasCambio = evento == DataEvent::DataSetChanged;
        m_textosFila = ds->recNo();
        calculaTextos(campo);
    });
    // Binding an already open data set computes the texts here; the null field means that no
    // single field is the cause.
    connect(dataSource(), &DataSource::dataSetReplaced, this, [this] {
        if (empleado() != nullptr && empleado()->isActive()) {
            calculaTextos(nullptr);
        }
    });
}

BaseEmpleado::~BaseEmpleado()
{
    // The base lets its data set go after this part is gone: the texts are not computed then.
    disconnect(dataSource(), nullptr, this, nullptr);
}

// Asked of the module on every call and never cached, which lets enlazaEmpleado notice that the
// data set is a different object.
VelaClientDataSet *BaseEmpleado::empleado() const
{
    return m_dm.cdsDatosEmpleado();
}

void BaseEmpleado::conectaDatos()
{
    // Reading taken before conectaLookups, so that the difference tells whether this call read any
    // lookup.
    const int leidos = g_beLookupsLeidos;
    conectaLookups();
    VelaClientDataSet *ds = empleado();
    if (ds != nullptr) {
        ds->conectar();
    }
    enlazaEmpleado(ds, g_beLookupsLeidos != leidos);
}

void BaseEmpleado::refrescaDatos()
{
    if (VelaClientDataSet *ds = empleado()) {
        ds->refrescar();
        // No lookup is connected on this path, hence false: when the data set is already bound,
        // the texts depend on the notices sent by the refresh itself.
        enlazaEmpleado(ds, false);
    }
}

void BaseEmpleado::enlazaEmpleado(VelaClientDataSet *ds, bool lookupsLeidos)
{
    if (dataSource()->dataSet() != ds) {
        // The controls take the record and the texts are computed (dataSetReplaced).
        dataSource()->setDataSet(ds);
    } else if (lookupsLeidos && ds != nullptr && ds->isActive()) {
        // Bound already: each record the data set read was told to its controls, which took its new
        // fields, and the texts were computed then; they follow the lookups read since.
        calculaTextos(nullptr);
    }
}

bool BaseEmpleado::puedeAgregar(QString &mensaje) const
{
    return m_dm.kardex().derechoAlta(mensaje);
}

bool BaseEmpleado::puedeBorrar(QString &mensaje) const
{
    return m_dm.kardex().derechoBaja(mensaje);
}

void BaseEmpleado::agregar()
{
    VelaClientDataSet *ds = empleado();
    if (ds == nullptr) {
        return;
    }
    // The hire goes through the record's add handler (the hire launcher); the plain add of a
    // blank record is never the hire.
    if (!ds->alAgregar) {
        dialogoInformacion(windowTitle(), ServiciosEmpleado::textoNoImplementada(), 0);
        return;
    }
    ds->agregar();
}

void BaseEmpleado::borrar()
{
    if (VelaClientDataSet *ds = empleado()) {
        ds->borrar();
    }
}

void BaseEmpleado::imprimirForma()
{
    VelaClientDataSet *ds = empleado();
    // The record is checked before the print service, so an empty data set reports that there is
    // no data even where printing is not available.
    if (ds == nullptr || !ds->isActive() || ds->isEmpty()) {
        dialogoInformacion(windowTitle(), QStringLiteral("No Hay Datos para Imprimir"), 0);
        return;
    }
    const ServiciosEmpleado &s = ServiciosEmpleado::actuales();
    if (!s.imprimeFormaRegistro) {
        dialogoInformacion(windowTitle(), ServiciosEmpleado::textoNoImplementada(), 0);
        return;
    }
    s.imprimeFormaRegistro(kEntidadEmpleado, *ds);
}

VelaDBTextBox *BaseEmpleado::caja(const char *campo)
{
    auto *c = new VelaDBTextBox(areaCliente());
    // The field's name doubles as the object name, from which renglon derives the label's name.
    c->setObjectName(QString::fromLatin1(campo));
    c->setMinimumWidth(90);
    c->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    c->setDataSource(dataSource());
    c->setDataField(QString::fromLatin1(campo));
    return c;
}

VelaDBTextBox *BaseEmpleado::cajaMascara(const char *campo, const QString &mascara)
{
    VelaDBTextBox *c = caja(campo);
    // The mask is put on only while there is a value; a blank one, spaces included, takes it off.
    // The box is also the connection's context, so the connection ends with it, and the mask is
    // captured by copy because the handler outlives this call.
    connect(c, &VelaTextBox::valueChanged, c, [c, mascara](const QString &valor) {
        c->setFormatSpecifier(valor.trimmed().isEmpty() ? QString() : mascara);
    });
    return c;
}

CheckTabla *BaseEmpleado::marca(const char *campo)
{
    auto *c = new CheckTabla(QString(), areaCliente());
    c->setObjectName(QString::fromLatin1(campo));
    c->setDataSource(dataSource());
    c->setDataField(QString::fromLatin1(campo));
    // Display only: the check follows the field but takes no edits, and without focus the Tab key
    // passes it by.
    c->setReadOnlyBound(true);
    c->setFocusPolicy(Qt::NoFocus);
    return c;
}

// Unlike caja, this box has no data source: its text changes only when code sets it.
VelaTextBox *BaseEmpleado::cajaTexto(const char *nombre)
{
    auto *c = new VelaTextBox(areaCliente());
    c->setObjectName(QString::fromLatin1(nombre));
    c->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return c;
}

QLabel *BaseEmpleado::renglon(QFormLayout *forma, const char *etiqueta, QWidget *control)
{
    // The control needs its parent and object name before this call, since the label copies the
    // first and builds its own name from the second: "CB_CODIGO" gives "CB_CODIGOlbl".
    auto *l = new QLabel(QString::fromUtf8(etiqueta), control->parentWidget());
    l->setObjectName(control->objectName() + QStringLiteral("lbl"));
    l->setBuddy(control);
    forma->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    forma->addRow(l, control);
    return l;
}

bool BaseEmpleado::globalBooleano(int global) const
{
    const ContextoRecursos &c = m_dm.contexto();
    // A context without this function answers false, the same as a global that is off.
    return c.globalBooleano && c.globalBooleano(global);
}

QString BaseEmpleado::globalTexto(int global) const
{
    const ContextoRecursos &c = m_dm.contexto();
    return c.globalTexto ? c.globalTexto(global) : QString();
}

VelaLookupDataSet *BaseEmpleado::lookupTablas(const char *nombre) const
{
    const ContextoRecursos &c = m_dm.contexto();
    return c.lookupTablas ? c.lookupTablas(QString::fromLatin1(nombre)) : nullptr;
}

VelaLookupDataSet *BaseEmpleado::lookupCatalogos(const char *nombre) const
{
    const ContextoRecursos &c = m_dm.contexto();
    // A data set that is not a lookup gives null, just like a missing function; conectaLookup and
    // descripcion both accept that null.
    return c.dataSetCatalogos
               ? dynamic_cast<VelaLookupDataSet *>(c.dataSetCatalogos(QString::fromLatin1(nombre)))
               : nullptr;
}

QString BaseEmpleado::descripcion(VelaLookupDataSet *lookup, const char *campo) const
{
    const QString codigo = texto(campo);
    // Trimming serves only the blank test: a code of spaces gives an empty text without a search,
    // while "A1 " is searched with its trailing space.
    if (lookup == nullptr || codigo.trimmed().isEmpty()) {
        return QString();
    }
    return lookup->getDescripcion(codigo);
}

QString BaseEmpleado::texto(const char *campo) const
{
    const VelaClientDataSet *ds = empleado();
    const Field *f = ds != nullptr && ds->isActive() ? ds->findField(QString::fromLatin1(campo)) : nullptr;
    // The row check matters because an open data set without rows still has its fields.
    return f != nullptr && !ds->isEmpty() ? f->asString() : QString();
}

DateTime BaseEmpleado::fecha(const char *campo) const
{
    const VelaClientDataSet *ds = empleado();
    const Field *f = ds != nullptr && ds->isActive() ? ds->findField(QString::fromLatin1(campo)) : nullptr;
    // No record, no such field and a null field all give a default DateTime, so callers cannot
    // tell these cases apart.
    return f != nullptr && !ds->isEmpty() && !f->isNull() ? f->asDateTime() : DateTime();
}

int BaseEmpleado::entero(const char *campo) const
{
    const VelaClientDataSet *ds = empleado();
    const Field *f = ds != nullptr && ds->isActive() ? ds->findField(QString::fromLatin1(campo)) : nullptr;
    // The 0 stands for both a stored zero and a missing value.
    return f != nullptr && !ds->isEmpty() && !f->isNull() ? f->asInteger() : 0;
}

void agregaUsuarioSupervisorEmpleado(DmRecursos &dm, const QString &titulo)
{
    // Without a system module the user gets the not-implemented message under the caller's title.
    if (SistemaRecursos *sistema = dm.sistema()) {
        sistema->agregaUsuarioSupervisor();
    } else {
        dialogoInformacion(titulo, ServiciosEmpleado::textoNoImplementada(), 0);
    }
}

void abreAccesoSistemaEmpleado(DmRecursos &dm, const QString &titulo)
{
    SistemaRecursos *sistema = dm.sistema();
    if (sistema == nullptr) {
        dialogoInformacion(titulo, ServiciosEmpleado::textoNoImplementada(), 0);
        return;
    }
    // The users are connected before the search, which looks for the current employee within the
    // current company. If found, that user is opened for editing; otherwise the employee is added
    // as a user.
    sistema->conectaUsuarios();
    const QString compania = SistemaRecursosServidor::codigoEmpresa(dm.empresa());
    if (sistema->localizaUsuario(dm.empleado(), compania)) {
        sistema->modificaUsuarios(false);
    } else {
        sistema->agregaEmpleadoUsuario();
    }
}

} // namespace cardo
