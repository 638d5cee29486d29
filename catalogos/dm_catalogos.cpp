/*
 * Creates the data sets of the catalogs module from a table of descriptors and gives them shared
 * ways to validate, report errors, grant rights and save. The data set at an index belongs to the
 * descriptor at the same index, and the searches by name, by reference and by identifier all rest
 * on that. Saving ends in grabaCatalogo, which sends the pending changes and reconciles the
 * answer, whether a handler or an installer calls it. Other functions mark data sets stale after a
 * change elsewhere, move rows in ordered catalogues and keep the document of a concept.
 */
#include "catalogos/dm_catalogos.h"

#include "catalogos/instaladores.h"
#include "catalogos/navegacion_catalogos.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/reconcile_messages.h"
#include "server_api/catalogos/api_cliente_catalogos.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace cardo {

// The order matters. Every data set exists with its default handlers before the navigation
// receives the module, and the installers run last, so a handler they assign replaces the default
// from instala and they may use any data set or the navigation.
DmCatalogos::DmCatalogos(ContextoCatalogos contexto)
    : m_contexto(std::move(contexto))
{
    for (std::size_t i = 0; i < m_dataSets.size(); ++i) {
        const DescriptorCatalogo &d = kDescriptoresCatalogos[i];
        if (d.tipo == TipoDataSet::Lookup) {
            m_dataSets[i] = std::make_unique<VelaLookupDataSet>();
        } else {
            m_dataSets[i] = std::make_unique<VelaClientDataSet>();
        }
        instala(*m_dataSets[i], d);
    }
    m_navegacion = std::make_unique<NavegacionCatalogos>(*this);
    int cuantos = 0;
    const InstaladorCatalogo *instaladores = instaladoresCatalogos(cuantos);
    for (int i = 0; i < cuantos; ++i) {
        instaladores[i](*this);
    }
}

// Defined here because destroying the owned navigation needs its complete type, which this file
// includes.
DmCatalogos::~DmCatalogos() = default;

APIClienteCatalogos &DmCatalogos::servidorCatalogos() const
{
    return APIClienteCatalogos::getSingleton();
}

VelaLookupDataSet &DmCatalogos::lookupDe(Cds cds)
{
    // The constructor creates a VelaLookupDataSet only for descriptors of this type, so the test
    // is what makes the cast below valid. A wrong identifier throws, whereas the search by name
    // returns null.
    if (descriptorCatalogo(cds).tipo != TipoDataSet::Lookup) {
        throw Error(QStringLiteral("%1 no es un catálogo de búsqueda")
                        .arg(QString::fromLatin1(descriptorCatalogo(cds).dataSet)));
    }
    return static_cast<VelaLookupDataSet &>(dataSet(cds));
}

VelaLookupDataSet *DmCatalogos::lookup(const QString &nombre)
{
    // The Latin-1 copy is a temporary that lives until the end of this statement, so the view over
    // it holds for the call and must not be kept.
    const DescriptorCatalogo *d = descriptorCatalogo(std::string_view(nombre.toLatin1().constData()));
    if (d == nullptr || d->tipo != TipoDataSet::Lookup) {
        return nullptr;
    }
    // The descriptor points into the table, so its distance from the start is the index of its
    // data set: the third entry gives 2.
    return static_cast<VelaLookupDataSet *>(m_dataSets[std::size_t(d - kDescriptoresCatalogos)].get());
}

VelaClientDataSet *DmCatalogos::dataSet(const QString &nombre)
{
    const DescriptorCatalogo *d = descriptorCatalogo(std::string_view(nombre.toLatin1().constData()));
    return d == nullptr ? nullptr : m_dataSets[std::size_t(d - kDescriptoresCatalogos)].get();
}

// Searches by address, not by name, so a data set that this module does not own gives null even if
// it shares a name with one that it does.
const DescriptorCatalogo *DmCatalogos::descriptor(const VelaClientDataSet &ds) const
{
    for (std::size_t i = 0; i < m_dataSets.size(); ++i) {
        if (m_dataSets[i].get() == &ds) {
            return &kDescriptoresCatalogos[i];
        }
    }
    return nullptr;
}

void DmCatalogos::validaCodigo(ClientDataSet &dataSet, const QString &campo)
{
    validaCodigo(dataSet.field(campo));
}

void DmCatalogos::validaCodigo(const Field &f)
{
    // A code that starts with a printable ASCII character is not blank: no text is made for it.
    const std::string_view bytes = f.cell().rawBytes();
    // "A1" returns here. Bytes outside ASCII fail one of the two comparisons whether char is
    // signed or not, and go on to the full test with leading spaces and empty cells: " A1" passes
    // there, "  " throws.
    if (!bytes.empty() && bytes.front() > ' ' && bytes.front() < '\x7f') {
        return;
    }
    if (f.asString().trimmed().isEmpty()) {
        throw DataSetError(QString::fromUtf8("El Código No Puede Quedar Vacío"));
    }
}

// Meant as an afterPost or afterDelete handler. A post or delete that happens while the data set
// is sending does not start a second send inside the first.
void DmCatalogos::enviaAlMomento(ClientDataSet &c)
{
    auto &d = static_cast<VelaClientDataSet &>(c);
    if (!d.enviando()) {
        d.enviar();
    }
}

void DmCatalogos::instala(VelaClientDataSet &ds, const DescriptorCatalogo &catalogo)
{
    ds.setName(QString::fromLatin1(catalogo.dataSet));
    ds.setOwnerName(QStringLiteral("dmCatalogos"));
    ds.setUsaCache(catalogo.cache);
    if (catalogo.tipo == TipoDataSet::Lookup) {
        auto &l = static_cast<VelaLookupDataSet &>(ds);
        l.setLookupName(QString::fromUtf8(catalogo.lookupName));
        l.setLookupKeyField(QString::fromLatin1(catalogo.campoLlave));
        l.setLookupDescriptionField(QString::fromLatin1(catalogo.campoDescripcion));
        l.setLookupActivoField(QString::fromLatin1(catalogo.campoActivo));
        l.setLookupConfidenField(QString::fromLatin1(catalogo.campoConfidencialidad));
        const int derecho = catalogo.derecho;
        // kDerechoNiega refuses every right, a positive number asks the context each time, and any
        // other value installs no handler. With a positive number and no tieneDerecho function the
        // right is refused.
        if (derecho == kDerechoNiega) {
            l.onGetRights = [](VelaClientDataSet &, int, bool &hasRights) { hasRights = false; };
        } else if (derecho > 0) {
            l.onGetRights = [this, derecho](VelaClientDataSet &, int right, bool &hasRights) {
                hasRights = m_contexto.tieneDerecho && m_contexto.tieneDerecho(derecho, right);
            };
        }
    }
    // abreEdicion is read when the handler runs, so it can be assigned after the module has been
    // built.
    ds.alModificar = [this](VelaClientDataSet &d) {
        if (abreEdicion) {
            abreEdicion(d.name());
        }
    };
    // The same condition that grabaCatalogo demands: without a positive number it would throw, so
    // such data sets get no sender here.
    if (catalogo.numero > 0) {
        ds.alEnviarDatos = [this](VelaClientDataSet &d) { grabaCatalogo(d); };
    }
    if (!catalogo.reconciliaPropio) {
        ds.events().onReconcileError = [](ClientDataSet &row, UpdateKind kind, const ReconcileError &error) {
            return reconciliaErrorGeneral(row, kind, error);
        };
    }
    if (catalogo.errorAlGrabar) {
        ds.events().onPostError = [](ClientDataSet &, const DataSetError &error, DataAction &action) {
            dsDialogoError(QStringLiteral("Error"), mensajeErrorBaseDatos(error));
            action = DataAction::Abort;
        };
    }
    // A plain data set names no key here: its own code calls validaCodigo with it.
    if (catalogo.validaCodigo && *catalogo.campoLlave != '\0') {
        const QString campo = QString::fromLatin1(catalogo.campoLlave);
        ds.events().beforePost = [campo](ClientDataSet &d) {
            if (d.field(campo).asString().trimmed().isEmpty()) {
                d.field(campo).focusControl();
            }
            validaCodigo(d, campo);
        };
    }
    if (catalogo.enviaAlGrabar) {
        ds.events().afterPost = &DmCatalogos::enviaAlMomento;
    }
    if (catalogo.enviaAlBorrar) {
        ds.events().afterDelete = &DmCatalogos::enviaAlMomento;
    }
}

// Acts only on a row in Edit: a memo that holds nothing but blanks, such as two line breaks,
// becomes a single space. A null memo and a row being inserted are left as they are.
void DmCatalogos::validaMemoField(ClientDataSet &dataSet, const QString &campo)
{
    const Field &memo = dataSet.field(campo);
    if (dataSet.state() == DataSetState::Edit && !memo.isNull() && memo.asString().trimmed().isEmpty()) {
        dataSet.field(campo).setAsString(QStringLiteral(" "));
    }
}

QString DmCatalogos::textoErrorReconcilia(const ReconcileError &error)
{
    if (esErrorLlavePrimaria(error.message) || esErrorLlaveUnica(error.message)) {
        return QString::fromUtf8("¡ Código Ya Existe !");
    }
    return mensajeErrorReconcilia(error);
}

namespace {

// Which data sets a change notice marks stale: any of the entities (-1: none), or the state of
// the system screens when conSistema.
struct AvisoCambioCatalogos
{
    std::array<int, 2> entidades;
    bool conSistema;
    std::array<Cds, 5> dataSets;
    // How many leading entries of dataSets count. The rest hold the zero value of Cds, not an
    // empty mark, so this number must match the entries written in each row.
    int cuantos;
};

// Rows are independent and each one that matches applies, so a data set may appear in several.
// Entity 13 marks Calendario and MatrizCurso; stSistema with no entities marks Periodo and
// FestTurno.
constexpr AvisoCambioCatalogos kAvisosCambioCatalogos[] = {
    {{25, -1}, false, {Cds::Folios}, 1},
    {{13, -1}, false, {Cds::Calendario, Cds::MatrizCurso}, 2},
    {{59, -1}, false, {Cds::MatrizCurso, Cds::PuestosLookup}, 2},
    {{69, -1}, false, {Cds::FestTurno}, 1},
    {{62, -1}, false, {Cds::RPatron}, 1},
    {{54, -1}, true, {Cds::Periodo}, 1},
    {{211, -1}, false, {Cds::Sesiones}, 1},
    {{270, -1}, false, {Cds::CamposPerfil}, 1},
    {{267, -1}, false, {Cds::PerfilesPuesto}, 1},
    {{274, -1}, false, {Cds::Subfactores, Cds::ValPlantilla}, 2},
    {{275, -1}, false, {Cds::ValFactores, Cds::ValPlantilla}, 2},
    {{276, -1},
     false,
     {Cds::Subfactores, Cds::ValFactores, Cds::Valuaciones, Cds::ValPlantilla, Cds::PuntosNivel},
     5},
    {{277, -1}, false, {Cds::ValPlantilla}, 1},
    {{273, -1}, false, {Cds::Subfactores, Cds::ValFactores}, 2},
    {{279, -1}, false, {Cds::RPatron}, 1},
    {{-1, -1}, true, {Cds::FestTurno}, 1},
    {{353, -1}, false, {Cds::SegGastosMed, Cds::VigenciasSGM}, 2},
    {{339, 338}, false, {Cds::CosteoCriteriosPorConcepto}, 1},
};

// An ordered catalogue: its order field and the list's name in the boxes.
struct OrdenCatalogos
{
    Cds dataSet;
    const char *campoOrden;
    const char *lista;
};

const OrdenCatalogos kOrdenesCatalogos[] = {
    {Cds::SeccionesPerfil, "DT_ORDEN", "Secciones de Perfil"},
    {Cds::CamposPerfil, "DF_ORDEN", "Campos de Perfil"},
    {Cds::DescPerfil, "DP_ORDEN", "Descripción de Perfil"},
    {Cds::ValFactores, "VF_ORDEN", "Factores de Valuación"},
    {Cds::Subfactores, "VS_ORDEN", "Subfactores de Valuación"},
    {Cds::ValNiveles, "VN_ORDEN", "Niveles de Valuación"},
    {Cds::ReglaPrestamo, "RP_ORDEN", "Reglas de Validación de Préstamos"},
};

} // namespace

void DmCatalogos::notifyDataChange(const std::vector<int> &entidades, TipoEstado estado)
{
    const auto contiene = [&entidades](int entidad) {
        return std::find(entidades.begin(), entidades.end(), entidad) != entidades.end();
    };
    for (const AvisoCambioCatalogos &aviso : kAvisosCambioCatalogos) {
        bool aplica = aviso.conSistema && estado == TipoEstado::stSistema;
        for (const int entidad : aviso.entidades) {
            // The test for 0 or more keeps the filler -1 from matching a -1 in the caller's list.
            aplica = aplica || (entidad >= 0 && contiene(entidad));
        }
        for (int i = 0; aplica && i < aviso.cuantos; ++i) {
            dataSet(aviso.dataSets[std::size_t(i)]).setDataChange();
        }
    }
}

// Moves the current row of an ordered catalogue one place and returns the order it ends with,
// which is the old one when it is already at an end or the action is not valid. With 5 rows,
// moving up from 3 returns 2, and moving down from 5 shows the message and returns 5.
int DmCatalogos::subeBajaOrden(SubeBaja accion, VelaClientDataSet &ds, const QString &codigo,
                               const QString &perfil)
{
    const EsperaCatalogos espera(m_contexto);
    const OrdenCatalogos *orden = nullptr;
    for (const OrdenCatalogos &o : kOrdenesCatalogos) {
        if (&dataSet(o.dataSet) == &ds) {
            orden = &o;
        }
    }
    if (orden == nullptr) {
        throw Error(QStringLiteral("%1 no es un catálogo ordenado").arg(ds.name()));
    }
    const QString lista = QString::fromUtf8(orden->lista);
    const QString campo = QString::fromLatin1(orden->campoOrden);
    const int actual = ds.field(campo).asInteger();
    int nuevo = actual;
    if (accion == SubeBaja::eSubir) {
        if (actual == 1) {
            if (m_contexto.dialogoInformacion) {
                m_contexto.dialogoInformacion(lista, QStringLiteral("Es el inicio de la lista de ") + lista);
            }
            return actual;
        }
        nuevo = actual - 1;
    } else if (accion == SubeBaja::eBajar) {
        // The row count stands for the last position, which holds only while the orders run from 1
        // without gaps and the data set contains the whole list.
        if (ds.recordCount() == actual) {
            if (m_contexto.dialogoInformacion) {
                m_contexto.dialogoInformacion(lista, QStringLiteral("Es el final de la lista de ") + lista);
            }
            return actual;
        }
        nuevo = actual + 1;
    } else {
        dsDialogoError(lista, QString::fromUtf8("Operación No Válida"));
        return actual;
    }
    servidorCatalogos().cambiaOrden(empresa(), descriptorCatalogo(orden->dataSet).numero, actual, nuevo,
                                    codigo, perfil);
    // The server changes the stored order, so the rows are read again and the moved one is found
    // at its new position.
    ds.refrescar();
    ds.locate(campo, OleVariant(nuevo));
    return nuevo;
}

void DmCatalogos::abreDocumento()
{
    if (documentos.abre) {
        documentos.abre(cdsConceptoDetalle(), QStringLiteral("CO_D_BLOB"), QStringLiteral("CO_D_EXT"));
    }
}

void DmCatalogos::borraDocumento()
{
    VelaLookupDataSet &c = cdsConceptoDetalle();
    // edit is called only from Browse, so a row already being inserted or edited keeps its state.
    // The cleared fields are not posted here; that is left to the caller.
    if (c.state() == DataSetState::Browse) {
        c.edit();
    }
    c.field(QStringLiteral("CO_D_NOM")).setAsString(QString());
    c.field(QStringLiteral("CO_D_EXT")).setAsString(QString());
    c.field(QStringLiteral("CO_D_BLOB")).clear();
}

// Stores observaciones as the document's name and, with encimarArchivo, loads the file too;
// without it only the name changes. A blank name is refused before the row enters edit. If the
// load fails or no loader is installed, the result is false and the name stays as it was, but the
// row remains in edit.
bool DmCatalogos::cargaDocumento(const QString &archivo, const QString &observaciones, bool encimarArchivo)
{
    if (observaciones.trimmed().isEmpty()) {
        dsDialogoError(QStringLiteral("Error en el Documento..."),
                       QString::fromUtf8("El nombre no puede quedar vacío"));
        return false;
    }
    VelaLookupDataSet &c = cdsConceptoDetalle();
    if (c.state() == DataSetState::Browse) {
        c.edit();
    }
    bool resultado = true;
    if (encimarArchivo) {
        resultado = documentos.carga &&
                    documentos.carga(c, archivo, QStringLiteral("CO_D_BLOB"), QStringLiteral("CO_D_EXT"));
    }
    if (resultado) {
        c.field(QStringLiteral("CO_D_NOM")).setAsString(observaciones);
    }
    return resultado;
}

// True means that nothing is left refused, which includes having had nothing to send; otherwise
// the result of the reconcile decides. A data set outside the module or without a catalogue number
// throws, because the server identifies the catalogue by that number.
bool DmCatalogos::grabaCatalogo(VelaClientDataSet &ds)
{
    const DescriptorCatalogo *catalogo = descriptor(ds);
    if (catalogo == nullptr || catalogo->numero <= 0) {
        throw Error(QStringLiteral("%1 no se graba como catálogo").arg(ds.name()));
    }
    // Closes a row still being edited so that its values are part of the change count and the
    // delta.
    ds.postData();
    if (ds.changeCount() <= 0) {
        return true;
    }
    int errores = 0;
    return ds.reconciliar(
        servidorCatalogos().grabaCatalogo(empresa(), catalogo->numero, ds.deltaNull(), errores));
}

} // namespace cardo
