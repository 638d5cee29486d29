/*
 * Loads the report data dictionary from the server into client data sets and answers questions
 * about tables, fields, relations, rights and value lists. The constructor only installs handlers;
 * a set is filled when a method connects it, or when the fields, relations or defaults of another
 * table are asked for. Searches and listings then work on local copies through filters, so they
 * cost no further trip to the server. Session values come through the context's functions, which
 * may be unset and then give a neutral value. The derived classes add the confidential right, the
 * active values and the edit dialog through virtual methods and a handler.
 */
#include "reportes/diccionario/dm_diccionario.h"

#include "foundation/data_set_dialogs.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/silent_abort.h"
#include "foundation/sql_filter.h"
#include "foundation/tipo_entidad.h"
#include "foundation/vela_params.h"
#include "server_api/reporteadordd/api_cliente_reporteador_dd.h"

#include <QStringList>

#include <algorithm>

namespace cardo {

namespace {

const char *const kDiccTitulo = "Diccionario de Datos";
// Key of the global setting whose integer is stamped into EN_VERSION of a new table record.
constexpr int kDiccGlobalVersion = 226;
// 32767 is 2^15 - 1, the fifteen low bits set, so a test of one of those bits succeeds.
constexpr int kDiccTodosLosDerechos = 32767;
// Highest list number that llenaLista turns into the ListasFijas enumeration; above it the texts
// come from the server's values.
constexpr int kDiccUltimaListaPrograma = 341;

APIClienteReporteadorDD &diccServidor()
{
    return APIClienteReporteadorDD::getSingleton();
}

// Checks the answer before touching the destination: when it is not a byte array the exception
// leaves the previous rows in place, and the callers do not reach the lines that record the new
// entity.
void diccCarga(ClientDataSet &destino, const OleVariant &datos)
{
    if (!datos.isByteArray()) {
        throw Error(QString::fromUtf8("Los datos del diccionario que envió el servidor no son válidos"));
    }
    destino.setData(datos.toByteArray());
}

// Tells whether the set already holds the rows of the entity. With a TABLAPRINCIPAL column the
// rows themselves decide, and a match also moves the cursor to that row; without it the code
// remembered from the last read decides. For example, leida 10 and entidad 10 give true, entidad
// 11 gives false and the caller reads again.
bool diccTieneTabla(ClientDataSet &ds, int entidad, int leida)
{
    if (!ds.isActive()) {
        return false;
    }
    if (ds.findField(QStringLiteral("TABLAPRINCIPAL")) == nullptr) {
        return leida == entidad;
    }
    return ds.locate(QStringLiteral("TABLAPRINCIPAL"), entidad);
}

} // namespace

DmBaseDiccionario::DmBaseDiccionario(ContextoDiccionario contexto, QObject *parent)
    : QObject(parent)
    , m_contexto(std::move(contexto))
{
    // Runs while the derived parts do not exist yet, so instala must call no virtual method
    // directly. The handlers it installs run later, when the overrides are in effect.
    instala();
}

DmBaseDiccionario::~DmBaseDiccionario() = default;

OleVariant DmBaseDiccionario::empresa() const
{
    return m_contexto.empresa ? m_contexto.empresa() : OleVariant();
}

// The old filter is switched off before the new rows enter, so callers must set their filter again
// after the copy, as getListaDatosTablas and buscarCampo do. The destination has its own filter,
// index and cursor, apart from the origin's.
void DmBaseDiccionario::copia(VelaClientDataSet &origen, VelaClientDataSet &destino)
{
    destino.setFiltered(false);
    destino.setData(origen.data());
}

// Gives the sets their names and installs their load and edit handlers. The handlers capture this
// and ask the context at the moment they run, so a function put in through contexto() later is
// still taken up.
void DmBaseDiccionario::instala()
{
    const auto nombra = [](VelaClientDataSet &ds, const char *nombre) {
        ds.setName(QString::fromLatin1(nombre));
        ds.setOwnerName(QStringLiteral("dmDiccionario"));
    };
    nombra(m_diccion, "cdsDiccion");
    nombra(m_camposPorTabla, "cdsCamposPorTabla");
    nombra(m_buscaPorCampo, "cdsBuscaPorCampo");
    nombra(m_buscaPorTabla, "cdsBuscaPorTabla");
    nombra(m_relaciones, "cdsRelaciones");
    nombra(m_datosDefault, "cdsDatosDefault");
    nombra(m_entidades, "cdsEntidades");
    nombra(m_entidadesLookup, "cdsEntidadesLookup");
    nombra(m_tablasPorClasificacion, "cdsTablasPorClasificacion");
    nombra(m_clasificaciones, "cdsClasificaciones");
    nombra(m_clasifiDerechos, "cdsClasifiDerechos");
    nombra(m_modulos, "cdsModulos");
    nombra(m_modulosLookup, "cdsModulosLookup");
    nombra(m_listasFijas, "cdsListasFijas");
    nombra(m_listasFijasValores, "cdsListasFijasValores");
    nombra(m_funciones, "cdsFunciones");
    nombra(m_global, "cdsGlobal");
    nombra(m_lookupGeneral, "cdsLookupGeneral");

    // The confidential flag travels with the request, so what the session may see has to be
    // settled before this load; getVerConfidencial settles it on first use.
    m_diccion.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        diccCarga(ds, diccServidor().getDiccionario(empresa(), getVerConfidencial(), QString()));
    };
    // Sends each posted change at once instead of waiting for a separate save, then reconciles the
    // local changes with the server's answer. A post that leaves no pending change makes no call.
    m_diccion.events().afterPost = [this](ClientDataSet &ds) {
        if (ds.changeCount() == 0) {
            return;
        }
        int errores = 0;
        const OleVariant respuesta = diccServidor().grabaDiccion(empresa(), m_diccion.deltaNull(), errores);
        m_diccion.reconciliar(respuesta);
    };
    m_entidades.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        diccCarga(ds, diccServidor().getEntidades(empresa()));
        // The lookup copy has no load handler here: it is refilled by this one. Whoever needs
        // m_entidadesLookup must therefore connect m_entidades first.
        copia(m_entidades, m_entidadesLookup);
    };
    // Fills the starting values of a new table record. A column that the data set does not have is
    // skipped, so the handler does not depend on the full column list.
    m_entidades.events().onNewRecord = [this](ClientDataSet &ds) {
        const auto pon = [&ds](const char *campo, const OleVariant &valor) {
            if (Field *f = ds.findField(QString::fromLatin1(campo))) {
                f->setValue(valor);
            }
        };
        pon("EN_ALIAS", 0);
        pon("EN_ACTIVO", QStringLiteral("S"));
        pon("EN_NIVEL0", QStringLiteral("N"));
        pon("EN_VERSION", m_contexto.globalEntero ? m_contexto.globalEntero(kDiccGlobalVersion) : 0);
        pon("US_CODIGO", m_contexto.usuario ? m_contexto.usuario() : 0);
    };
    // Last check before a table record is stored: refuses blank required texts, fills the optional
    // ones and stamps the user.
    m_entidades.events().beforePost = [this](ClientDataSet &ds) {
        const struct
        {
            const char *campo;
            const char *nombre;
        } obligatorios[] = {
            {"EN_TITULO", "El título"}, {"EN_TABLA", "La tabla"}, {"EN_DESCRIP", "La descripción"}};
        // The fields are checked in the order listed and the first blank one stops the post, so
        // the user sees one message at a time. Text made only of spaces counts as blank.
        for (const auto &o : obligatorios) {
            Field *f = ds.findField(QString::fromLatin1(o.campo));
            if (f != nullptr && f->asString().trimmed().isEmpty()) {
                dsDialogoError(QString::fromUtf8(kDiccTitulo),
                               QString::fromUtf8("%1 de la Tabla no puede quedar vacío")
                                   .arg(QString::fromUtf8(o.nombre)));
                f->focusControl();
                // The exception is what cancels the post; the dialog has already told the user the
                // reason.
                throw SilentAbort();
            }
        }
        // These two may be left blank, but are stored as one space and not as an empty text.
        for (const char *campo : {"EN_ATDESC", "EN_PRIMARY"}) {
            Field *f = ds.findField(QString::fromLatin1(campo));
            if (f != nullptr && f->asString().trimmed().isEmpty()) {
                f->setAsString(QStringLiteral(" "));
            }
        }
        // Written on every post, not only for a new record, so the column names the last user who
        // saved the table.
        if (Field *u = ds.findField(QStringLiteral("US_CODIGO"))) {
            u->setAsInteger(m_contexto.usuario ? m_contexto.usuario() : 0);
        }
    };
    m_entidadesLookup.setLookupName(QStringLiteral("Lista de Tablas"));
    m_entidadesLookup.setLookupKeyField(QStringLiteral("EN_CODIGO"));
    m_entidadesLookup.setLookupDescriptionField(QStringLiteral("EN_TITULO"));
    // The request carries 0 whatever classification is wanted later; tablasPorClasificacion picks
    // the rows by RC_CODIGO on the client.
    m_tablasPorClasificacion.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        diccCarga(ds, diccServidor().getTablasPorClasifi(empresa(), 0));
    };
    m_clasificaciones.setLookupName(QStringLiteral("Clasificaciones"));
    m_clasificaciones.setLookupKeyField(QStringLiteral("RC_CODIGO"));
    m_clasificaciones.setLookupDescriptionField(QStringLiteral("RC_NOMBRE"));
    m_clasificaciones.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        diccCarga(ds, diccServidor().getListaClasifi(empresa()));
    };
    m_clasifiDerechos.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        diccCarga(ds,
                  diccServidor().getDerechosClasifi(empresa(), m_contexto.grupo ? m_contexto.grupo() : 0));
    };
    m_modulos.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        diccCarga(ds, diccServidor().getModulos(empresa()));
        // As with the tables, connecting m_modulos is what fills the lookup copy.
        copia(m_modulos, m_modulosLookup);
    };
    m_modulosLookup.setLookupName(QString::fromUtf8("Módulos"));
    m_modulosLookup.setLookupKeyField(QStringLiteral("MO_CODIGO"));
    m_modulosLookup.setLookupDescriptionField(QStringLiteral("MO_NOMBRE"));
    m_listasFijas.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        diccCarga(ds, diccServidor().getListasFijas(empresa()));
    };
    m_listasFijasValores.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        diccCarga(ds, diccServidor().getListasFijasValores(empresa()));
    };
    m_funciones.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        diccCarga(ds, diccServidor().getListaFunciones(empresa()));
    };
    m_global.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        diccCarga(ds, diccServidor().getListaGlobal(empresa()));
    };
    // Loads the rows of whichever entity setTablaLookupGeneral chose, so that must be set before
    // the load. The server also describes the lookup in a comma-separated text: name, description
    // field, key field. For example, "Puestos,PU_DESCRIP,PU_CODIGO" sets PU_CODIGO as the key.
    m_lookupGeneral.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        QString datos;
        diccCarga(ds, diccServidor().getTablaGenerica(empresa(), m_tablaLookupGeneral, datos));
        // Without a description the lookup keeps the names and fields it had before.
        if (datos.trimmed().isEmpty()) {
            return;
        }
        const QStringList partes = datos.split(QLatin1Char(','));
        // The handler receives the base type, so the cast is needed to reach the lookup settings.
        // A part missing from the text comes out of value() as an empty string, not as an index
        // error.
        if (auto *lookup = dynamic_cast<VelaLookupDataSet *>(&ds)) {
            lookup->setLookupName(partes.value(0));
            lookup->setLookupDescriptionField(partes.value(1));
            lookup->setLookupKeyField(partes.value(2));
            // The field of confidential rows is taken only for entity 129 and only when a fourth
            // part came.
            if (m_tablaLookupGeneral == 129 && partes.size() > 3) {
                lookup->setLookupConfidenField(partes.value(3));
            }
        }
    };
}

// The base dictionary sets no restriction; DmBaseCardoDiccionario overrides this with a check of
// the user's right.
bool DmBaseDiccionario::puedeVerConfidencial() const
{
    return true;
}

// A hook with nothing to do at this level; cambioGlobales calls it after refreshing the fields.
void DmBaseDiccionario::setLookupNames() {}

bool DmBaseDiccionario::getVerConfidencial()
{
    // A separate flag marks the answer as read, because false is itself a valid answer and must
    // not cause the right to be asked again.
    if (!m_confidencialLeido) {
        m_verConfidencial = puedeVerConfidencial();
        m_confidencialLeido = true;
    }
    return m_verConfidencial;
}

// Forgets the confidential answer, so that the next request evaluates the right again for the
// company then open.
void DmBaseDiccionario::cierraEmpresa()
{
    m_confidencialLeido = false;
    m_verConfidencial = false;
}

// Hands the code and title of each table to cargaTitulosEntidades. The mark is set last: if the
// load throws, a later call tries again.
void DmBaseDiccionario::llenaArregloEntidades()
{
    if (m_titulosCargados) {
        return;
    }
    // Must come before the walk, since this load is what fills the lookup copy.
    m_entidades.conectar();
    QList<FilaEntidad> filas;
    for (m_entidadesLookup.first(); !m_entidadesLookup.eof(); m_entidadesLookup.next()) {
        filas.append({m_entidadesLookup.field(QStringLiteral("EN_CODIGO")).asInteger(),
                      m_entidadesLookup.field(QStringLiteral("EN_TITULO")).asString()});
    }
    cargaTitulosEntidades(filas);
    m_titulosCargados = true;
}

// The counter rises only after a successful read, and buscarCampo compares it to know that its
// copy is old. For example, asking for table 10 twice reads once and returns true, then false;
// asking next for 11 reads again and raises the counter to 2.
bool DmBaseDiccionario::conectaCamposPorTabla(int entidad)
{
    if (diccTieneTabla(m_camposPorTabla, entidad, m_entidadCampos)) {
        return false;
    }
    diccCarga(m_camposPorTabla, diccServidor().camposPorTabla(empresa(), entidad));
    m_entidadCampos = entidad;
    ++m_lecturaCampos;
    return true;
}

void DmBaseDiccionario::getListaDatosTablas(int entidad, bool, bool soloLookups)
{
    conectaCamposPorTabla(entidad);
    // Copied again on each call, since the set read may also hold fields of related tables; the
    // filter below keeps those of this entity. The cursor and filter of m_camposPorTabla are left
    // alone.
    copia(m_camposPorTabla, m_buscaPorTabla);
    m_buscaPorTabla.setIndexFieldNames(QStringLiteral("AT_CAMPO"));
    QString filtro = QStringLiteral("EN_CODIGO = %1").arg(entidad);
    if (soloLookups) {
        filtro += QStringLiteral(" AND ((AT_TRANGO = 1) OR (AT_TRANGO = 2))");
    }
    m_buscaPorTabla.setFilter(filtro);
    m_buscaPorTabla.setFiltered(true);
}

// By name, ten characters are taken as a whole field name, nine as its beginning, and other
// lengths as a piece found anywhere: "CB_CODIGO" gives "CB_CODIGO%" and "CODIGO" gives "%CODIGO%".
// A text with its own % is used as typed. An empty text gives "%%", which restricts nothing.
QString DmBaseDiccionario::filtroBuscarCampo(const QString &campo, bool porNombre)
{
    const QString s = campo.toUpper();
    // The pattern not being searched stays at %, so one filter text serves both kinds of search.
    const QString todos = QStringLiteral("%");
    QString patronCampo = todos;
    QString patronTexto = todos;
    if (porNombre) {
        if (s.size() == 10 || s.contains(QLatin1Char('%'))) {
            patronCampo = s;
        } else if (s.size() == 9) {
            patronCampo = s + QLatin1Char('%');
        } else {
            patronCampo = QLatin1Char('%') + s + QLatin1Char('%');
        }
    } else {
        patronTexto = s.contains(QLatin1Char('%')) ? s : QLatin1Char('%') + s + QLatin1Char('%');
    }
    // Both patterns go in through a single arg call, which does not look for markers inside the
    // inserted text. With chained calls, a search for "2" would put "%2%" in the filter and the
    // second call would replace it.
    return QStringLiteral(
               "( AT_CAMPO LIKE %1) AND ( ( UPPER( AT_TITULO ) LIKE %2) OR ( UPPER( AT_CLAVES ) LIKE %2) ) ")
        .arg(agregaApostrofes(patronCampo), agregaApostrofes(patronTexto));
}

void DmBaseDiccionario::buscarCampo(int entidad, const QString &campo, bool porNombre, bool,
                                    bool conRelaciones)
{
    // Must come before the comparison below, because it may raise the read counter.
    conectaCamposPorTabla(entidad);
    // The copy of the fields is made again only after they were read again: a search is a filter.
    if (m_copiaBusqueda != m_lecturaCampos || !m_buscaPorCampo.isActive()) {
        copia(m_camposPorTabla, m_buscaPorCampo);
        m_buscaPorCampo.setIndexFieldNames(QStringLiteral("AT_CAMPO"));
        m_copiaBusqueda = m_lecturaCampos;
    }
    QString filtro = filtroBuscarCampo(campo, porNombre);
    // Without the related tables the search keeps to the table's own fields.
    if (!conRelaciones) {
        // The entity goes in first and the filter last, so the % signs of its patterns are not
        // taken as markers.
        filtro = QStringLiteral("(EN_CODIGO = %1) AND %2").arg(entidad).arg(filtro);
    }
    m_buscaPorCampo.setFilter(filtro);
    m_buscaPorCampo.setFiltered(true);
}

// Keeps the relations of one entity at a time; asking for another replaces them, including those
// left by entidadValida.
void DmBaseDiccionario::conectarRelaciones(int entidad)
{
    if (diccTieneTabla(m_relaciones, entidad, m_entidadRelaciones)) {
        return;
    }
    diccCarga(m_relaciones, diccServidor().getRelaciones(empresa(), entidad));
    m_entidadRelaciones = entidad;
}

QList<std::pair<int, QString>> DmBaseDiccionario::getListaTablas(int entidad, bool, bool conRelaciones)
{
    conectarRelaciones(entidad);
    // The table itself comes first, ahead of its relations, and is present even when it has none.
    QList<int> codigos{entidad};
    if (conRelaciones) {
        for (m_relaciones.first(); !m_relaciones.eof(); m_relaciones.next()) {
            const Field *f = m_relaciones.findField(QStringLiteral("RL_ENTIDAD"));
            // Falls back to EN_CODIGO when the relations come without RL_ENTIDAD. With neither
            // column the code is 0.
            if (f == nullptr) {
                f = m_relaciones.findField(QStringLiteral("EN_CODIGO"));
            }
            const int otra = f != nullptr ? f->asInteger() : 0;
            // A table related by several rows, or to itself, is listed once.
            if (!codigos.contains(otra)) {
                codigos.append(otra);
            }
        }
    }
    // Fills the lookup copy, which the search by code below depends on.
    m_entidades.conectar();
    QList<std::pair<int, QString>> lineas;
    for (const int codigo : codigos) {
        // A code unknown to the entity list is left out, and so is a table with a blank name, so
        // the result can be shorter than the relations.
        if (!m_entidadesLookup.locate(QStringLiteral("EN_CODIGO"), codigo)) {
            continue;
        }
        const QString tabla = m_entidadesLookup.field(QStringLiteral("EN_TABLA")).asString();
        if (tabla.trimmed().isEmpty()) {
            continue;
        }
        // The name is cut or padded to nine characters so that the titles line up: "COLABORA"
        // becomes "COLABORA : " and a name of ten letters loses its last one.
        lineas.append({codigo, tabla.left(9).leftJustified(9) + QStringLiteral(": ") +
                                   m_entidadesLookup.field(QStringLiteral("EN_TITULO")).asString()});
    }
    return lineas;
}

// Looks from the new table towards the current one: true when the new table's relations name the
// current one. The relations left loaded are those of the new table, whatever the answer.
bool DmBaseDiccionario::entidadValida(int nuevaEntidad, int entidadActual)
{
    conectarRelaciones(nuevaEntidad);
    for (m_relaciones.first(); !m_relaciones.eof(); m_relaciones.next()) {
        const Field *f = m_relaciones.findField(QStringLiteral("RL_ENTIDAD"));
        if (f != nullptr && f->asInteger() == entidadActual) {
            return true;
        }
    }
    return false;
}

void DmBaseDiccionario::conectarDatosDefault(int entidad)
{
    if (diccTieneTabla(m_datosDefault, entidad, m_entidadDefault)) {
        return;
    }
    diccCarga(m_datosDefault, diccServidor().getDatosDefault(empresa(), entidad));
    m_entidadDefault = entidad;
}

// The three filter methods share m_datosDefault, so the last call decides which rows are seen:
// TIPO 2 the default fields, 1 the order, 3 the filters. They do not load anything;
// conectarDatosDefault does. With on false the condition is set but all the rows show.
void DmBaseDiccionario::setFiltroCamposDefault(bool on)
{
    m_datosDefault.setFilter(QStringLiteral("TIPO=2"));
    m_datosDefault.setFiltered(on);
}

void DmBaseDiccionario::setFiltroCamposOrden(bool on)
{
    m_datosDefault.setFilter(QStringLiteral("TIPO=1"));
    m_datosDefault.setFiltered(on);
}

void DmBaseDiccionario::setFiltroCamposFiltro(bool on)
{
    m_datosDefault.setFilter(QStringLiteral("TIPO=3"));
    m_datosDefault.setFiltered(on);
}

// Goes through m_buscaPorTabla and leaves it filtered to this entity, with its cursor moved.
QList<std::pair<QString, std::pair<QString, int>>> DmBaseDiccionario::camposPorEntidad(int entidad,
                                                                                       bool todos)
{
    getListaDatosTablas(entidad, todos, false);
    QList<std::pair<QString, std::pair<QString, int>>> campos;
    for (m_buscaPorTabla.first(); !m_buscaPorTabla.eof(); m_buscaPorTabla.next()) {
        campos.append({m_buscaPorTabla.field(QStringLiteral("AT_TITULO")).asString(),
                       {m_buscaPorTabla.field(QStringLiteral("AT_CAMPO")).asString(),
                        m_buscaPorTabla.field(QStringLiteral("EN_CODIGO")).asInteger()}});
    }
    // The rows arrive by AT_CAMPO, and the stable sort keeps that order between equal titles. The
    // comparison is by character code, so "Zona" goes before "alta".
    std::stable_sort(campos.begin(), campos.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    return campos;
}

// Walks the full list and keeps the server's order; an unknown classification gives an empty list.
// The walk moves the cursor that getNombreTabla and getEsTablaNivel0 read from.
QList<std::pair<QString, int>> DmBaseDiccionario::tablasPorClasificacion(int clasifi)
{
    m_tablasPorClasificacion.conectar();
    QList<std::pair<QString, int>> tablas;
    for (m_tablasPorClasificacion.first(); !m_tablasPorClasificacion.eof(); m_tablasPorClasificacion.next()) {
        if (m_tablasPorClasificacion.field(QStringLiteral("RC_CODIGO")).asInteger() == clasifi) {
            tablas.append({m_tablasPorClasificacion.field(QStringLiteral("EN_TITULO")).asString(),
                           m_tablasPorClasificacion.field(QStringLiteral("EN_CODIGO")).asInteger()});
        }
    }
    return tablas;
}

bool DmBaseDiccionario::existeEntidadEnTablasPorClasificacion(int entidad)
{
    m_tablasPorClasificacion.conectar();
    // When found, the cursor stays on the table, so getNombreTabla and getEsTablaNivel0 then
    // answer for it.
    return m_tablasPorClasificacion.locate(QStringLiteral("EN_CODIGO"), entidad);
}

// Answers for the row where the cursor stands and loads nothing: an empty text when the set is
// closed or has no rows.
QString DmBaseDiccionario::getNombreTabla()
{
    return m_tablasPorClasificacion.isActive() && !m_tablasPorClasificacion.isEmpty()
               ? m_tablasPorClasificacion.field(QStringLiteral("EN_TABLA")).asString()
               : QString();
}

// Same current row as getNombreTabla; a closed or empty set, or a missing column, gives false.
bool DmBaseDiccionario::getEsTablaNivel0()
{
    const Field *f = m_tablasPorClasificacion.isActive() && !m_tablasPorClasificacion.isEmpty()
                         ? m_tablasPorClasificacion.findField(QStringLiteral("EN_NIVEL0"))
                         : nullptr;
    return f != nullptr && f->asString() == QLatin1String("S");
}

bool DmBaseDiccionario::sqlValido(QString &formula, int entidad)
{
    if (formula.trimmed().isEmpty()) {
        return true;
    }
    QString mensaje;
    if (diccServidor().sqlValido(empresa(), formula, entidad, mensaje)) {
        return true;
    }
    // The caller's own text is changed here: the formula must not be stored or sent again after a
    // false answer without removing the message.
    formula += QStringLiteral("\r\n") + mensaje;
    return false;
}

bool DmBaseDiccionario::pruebaFormula(QString &formula, int entidad, TipoEvaluador tipo,
                                      const QList<CampoMaster *> &parametros)
{
    if (formula.trimmed().isEmpty()) {
        return true;
    }
    VelaParams activos;
    if (m_contexto.cargaActivosTodos) {
        m_contexto.cargaActivosTodos(activos);
    }
    // Added after the session's values, so the evaluator's kind travels in the same array as them.
    activos.addInteger(QStringLiteral("TipoEvaluador"), int(tipo));
    OleVariant valores;
    if (!parametros.isEmpty()) {
        QString error;
        // With parameters but no evaluator in the context the test fails before reaching the
        // server. The formula is replaced only when there is a reason to show; otherwise it stays
        // as typed.
        if (!m_contexto.evaluaParametros || !m_contexto.evaluaParametros(parametros, valores, error)) {
            if (!error.isEmpty()) {
                formula = error;
            }
            return false;
        }
    }
    return diccServidor().pruebaFormula(empresa(), activos.varValues(), formula, entidad, valores);
}

QList<std::pair<QString, int>> DmBaseDiccionario::getListaClasifi()
{
    m_clasificaciones.conectar();
    QList<std::pair<QString, int>> lista;
    for (m_clasificaciones.first(); !m_clasificaciones.eof(); m_clasificaciones.next()) {
        lista.append({m_clasificaciones.field(QStringLiteral("RC_NOMBRE")).asString(),
                      m_clasificaciones.field(QStringLiteral("RC_CODIGO")).asInteger()});
    }
    return lista;
}

// Returns the position of the first entry with that code, or -1, which callers must check before
// indexing the list.
int DmBaseDiccionario::getPosClasifi(const QList<std::pair<QString, int>> &lista, int codigo)
{
    for (int i = 0; i < lista.size(); ++i) {
        if (lista[i].second == codigo) {
            return i;
        }
    }
    return -1;
}

int DmBaseDiccionario::getDerechosClasifi(int clasifi)
{
    // Group 1 is answered without reading the rights, so a row for it could not reduce them.
    if (m_contexto.grupo && m_contexto.grupo() == 1) {
        return kDiccTodosLosDerechos;
    }
    m_clasifiDerechos.conectar();
    return m_clasifiDerechos.locate(QStringLiteral("RC_CODIGO"), clasifi)
               ? m_clasifiDerechos.field(QStringLiteral("RA_DERECHO")).asInteger()
               : 0;
}

QStringList DmBaseDiccionario::llenaLista(int lista, bool leerValoresSistema)
{
    QStringList textos;
    // For example, list 341 with leerValoresSistema comes from the program, while 342, a negative
    // number or any list without the flag is looked up among the server's values. The range check
    // also keeps numbers beyond 341 from being cast to the enumeration.
    if (leerValoresSistema && lista >= 0 && lista <= kDiccUltimaListaPrograma) {
        llenaListaFija(ListasFijas(lista), textos);
        return textos;
    }
    // An unknown list gives no texts; the others keep the order of the server's rows.
    m_listasFijasValores.conectar();
    for (m_listasFijasValores.first(); !m_listasFijasValores.eof(); m_listasFijasValores.next()) {
        if (m_listasFijasValores.field(QStringLiteral("LV_CODIGO")).asInteger() == lista) {
            textos.append(m_listasFijasValores.field(QStringLiteral("VL_DESCRIP")).asString());
        }
    }
    return textos;
}

void DmBaseDiccionario::conectaGlobal()
{
    m_global.conectar();
}

void DmBaseDiccionario::conectaDiccion()
{
    m_diccion.conectar();
}

void DmBaseDiccionario::getListaFunciones()
{
    m_funciones.conectar();
    // Rewinds on each call, so the caller starts at the first function even if the set was already
    // open and walked.
    m_funciones.first();
}

void DmBaseDiccionario::cambioGlobales()
{
    // The refresh goes first, and the lookup names are renewed once the new field data is in.
    m_diccion.refrescar();
    setLookupNames();
}

QString DmBaseDiccionario::getValorActivo(RDDValorActivo) const
{
    // Empty text means no active value; the overrides end here for the kinds that they do not
    // handle.
    return QString();
}

// ---- This product's dictionary ----

bool DmBaseCardoDiccionario::puedeVerConfidencial() const
{
    // Without a rights function in the context the answer is false, so confidential data stays
    // hidden.
    return contextoConst().tieneDerecho && contextoConst().tieneDerecho(kDerechoVerConfidencial, 1);
}

QString DmBaseCardoDiccionario::getValorActivo(RDDValorActivo valor) const
{
    const ContextoDiccionario &c = contextoConst();
    // Without a period function a default-built period is used, so the number, type and year still
    // have a value to turn into text.
    const DatosPeriodo periodo = c.periodo ? c.periodo() : DatosPeriodo{};
    switch (valor) {
    case RDDValorActivo::vaEmpleado:
        return QString::number(c.empleado ? c.empleado() : 0);
    case RDDValorActivo::vaNumeroNomina:
        return QString::number(periodo.numero);
    case RDDValorActivo::vaTipoNomina:
        return QString::number(periodo.tipo);
    case RDDValorActivo::vaYearNomina:
        return QString::number(periodo.year);
    default:
        // Kinds not handled here go up to the base, which answers with an empty text.
        return DmBaseDiccionario::getValorActivo(valor);
    }
}

// ---- The client's dictionary ----

DmDiccionario::DmDiccionario(ContextoDiccionario contexto, QObject *parent)
    : DmBaseCardoDiccionario(std::move(contexto), parent)
{
    // Replaces the action of modifying a field: the context's dialog opens, if there is one. The
    // function is looked up on each use, so it may be installed after construction.
    cdsDiccion().alModificar = [this](VelaClientDataSet &) {
        if (contextoConst().editaCampo) {
            contextoConst().editaCampo();
        }
    };
}

QString DmDiccionario::getValorActivo(RDDValorActivo valor) const
{
    const ContextoDiccionario &c = contextoConst();
    switch (valor) {
    case RDDValorActivo::vaImssPatron: {
        const QString patron = c.imssPatron ? c.imssPatron() : QString();
        // The registration is text and needs apostrophes inside a filter, unlike the numeric
        // values below. A blank one is returned as it is, so that the caller receives an empty
        // text and not a pair of apostrophes.
        return patron.isEmpty() ? patron : agregaApostrofes(patron);
    }
    case RDDValorActivo::vaImssMes:
        return QString::number(c.imssMes ? c.imssMes() : 0);
    case RDDValorActivo::vaImssTipo:
        return QString::number(c.imssTipo ? c.imssTipo() : 0);
    case RDDValorActivo::vaImssYear:
        return QString::number(c.imssYear ? c.imssYear() : 0);
    default:
        // Handles only the IMSS values; the employee and period kinds continue to the parent
        // class.
        return DmBaseCardoDiccionario::getValorActivo(valor);
    }
}

void DmDiccionario::setLookupNames()
{
    // Lets the context rename the lookup tables after the global settings change; without the
    // function the names stay as they were.
    if (contextoConst().nombresLookups) {
        contextoConst().nombresLookups();
    }
}

} // namespace cardo
