#include "catalogos/puestos.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/instaladores.h"
#include "foundation/data_set_error.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/field_events.h"
#include "foundation/listas_fijas.h"
#include "server_api/catalogos/api_cliente_catalogos.h"

#include <QScopeGuard>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace cardo {

namespace {

struct EstadoPuestos
{
    ContextoPuestos contexto;
};

Field &puestosCampo(ClientDataSet &ds, const char *nombre)
{
    return ds.field(QString::fromLatin1(nombre));
}

// The positions' lookup copy takes the positions' data, which the lookups read while a position
// is being added.
void puestosCopiaLookup(DmCatalogos &dm)
{
    VelaLookupDataSet &lookup = dm.cdsPuestosLookup();
    lookup.setData(dm.cdsPuestos().data());
    lookup.setIndexFieldNames(QStringLiteral("PU_CODIGO"));
    lookup.resetDataChange();
}

// Removes every row, each deletion logged, so that the server's rows go too.
void puestosVacia(VelaClientDataSet &ds)
{
    ds.postData();
    while (!ds.isEmpty()) {
        ds.first();
        ds.deleteRecord();
    }
}

// The position first; its competency groups only once the server took it.
void puestosEnvia(DmCatalogos &dm, VelaClientDataSet &puestos)
{
    puestos.postData();
    const bool habia = puestos.changeCount() > 0;
    if (habia) {
        int errores = 0;
        const OleVariant resultado = dm.servidorCatalogos().grabaCatalogo(
            dm.empresa(), PuestosCatalogos::kCatalogoPuestos, puestos.deltaNull(), errores);
        if (!puestos.reconciliar(resultado)) {
            return;
        }
    }
    VelaClientDataSet &grupos = dm.cdsGpoCompPuesto();
    if (grupos.isActive()) {
        grupos.postData();
        if (grupos.changeCount() > 0) {
            int errores = 0;
            grupos.reconciliar(dm.servidorCatalogos().grabaCatalogo(
                dm.empresa(), PuestosCatalogos::kCatalogoGruposCompetencia, grupos.deltaNull(), errores));
        }
    }
    if (!habia) {
        return;
    }
    const ContextoPuestos &c = PuestosCatalogos::contexto(dm);
    if (c.setDataChange) {
        c.setDataChange(std::vector<int>(std::begin(PuestosCatalogos::kEntidades),
                                         std::end(PuestosCatalogos::kEntidades)));
    }
    if (c.refrescaPlanCapacitacion) {
        c.refrescaPlanCapacitacion();
    }
}

void instalaCdsPuestos(DmCatalogos &dm)
{
    VelaLookupDataSet &p = dm.cdsPuestos();
    p.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidorCatalogos().getPuestos(dm.empresa()).toByteArray());
        // The server is the judge of duplicate codes: its refusal comes back through reconcile.
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("PU_CODIGO"));
    };
    p.alCrearCampos = [](VelaClientDataSet &d) {
        d.listaFija(QStringLiteral("PU_TIPO"), ListasFijas::lfTipoPuesto);
        if (Field *codigo = d.findField(QStringLiteral("PU_CODIGO"))) {
            codigo->events().onValidate = [](Field &f) {
                if (f.asString().trimmed().contains(QLatin1Char(' '))) {
                    throw DataSetError(QString::fromUtf8(PuestosCatalogos::kCodigoConEspacios));
                }
            };
        }
    };
    p.events().beforeInsert = [&dm](ClientDataSet &) { puestosCopiaLookup(dm); };
    p.events().onNewRecord = [](ClientDataSet &d) {
        puestosCampo(d, "PU_TIPO").setAsInteger(0);
        puestosCampo(d, "PU_PLAZAS").setAsInteger(1);
        puestosCampo(d, "PU_ACTIVO").setAsString(QStringLiteral("S"));
        puestosCampo(d, "PU_AUTOSAL").setAsString(QStringLiteral("G"));
        puestosCampo(d, "PU_CHECA").setAsString(QStringLiteral("G"));
        puestosCampo(d, "PU_CREASUP").setAsString(QStringLiteral("N"));
    };
    p.alEnviarDatos = [&dm](VelaClientDataSet &d) { puestosEnvia(dm, d); };
    p.events().afterCancel = [&dm](ClientDataSet &) {
        VelaClientDataSet &grupos = dm.cdsGpoCompPuesto();
        if (grupos.isActive()) {
            grupos.cancelUpdates();
        }
    };
    p.events().afterDelete = &DmCatalogos::enviaAlMomento;

    VelaLookupDataSet &lookup = dm.cdsPuestosLookup();
    lookup.alAdquirirDatos = [&dm](VelaClientDataSet &) {
        VelaLookupDataSet &puestos = dm.cdsPuestos();
        if (puestos.state() == DataSetState::Insert) {
            return;
        }
        puestos.conectar();
        puestosCopiaLookup(dm);
    };
    lookup.alCrearCampos = [](VelaClientDataSet &d) {
        d.listaFija(QStringLiteral("PU_TIPO"), ListasFijas::lfTipoPuesto);
    };
    // The copy is read only: its rows are written through the positions.
    lookup.alEnviarDatos = nullptr;
    lookup.alModificar = nullptr;
}

// A detail of the position as the server read it; the detail is sent emptied and refilled, so
// a code may stand twice until the server has it.
void puestosLeeDetalle(VelaClientDataSet &d, const OleVariant &paquete, const QString &orden)
{
    d.setData(paquete.toByteArray());
    d.setUniqueKeyFields(QString());
    d.setIndexFieldNames(orden);
}

// The fixed perceptions and the tools of the current position: fetched and written with its code.
void instalaDetallesPuesto(DmCatalogos &dm)
{
    VelaClientDataSet &fijas = dm.cdsPercepFijas();
    fijas.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        puestosLeeDetalle(
            d, dm.servidorCatalogos().getPercepFijas(dm.empresa(), PuestosCatalogos::puestoActual(dm)),
            QStringLiteral("PU_CODIGO;PF_FOLIO"));
    };
    fijas.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        d.postData();
        if (d.changeCount() > 0) {
            int errores = 0;
            d.reconciliar(dm.servidorCatalogos().grabaPercepFijas(
                dm.empresa(), d.deltaNull(), PuestosCatalogos::puestoActual(dm), errores));
        }
    };
    VelaClientDataSet &tools = dm.cdsPtoTools();
    tools.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        puestosLeeDetalle(
            d, dm.servidorCatalogos().getHerramientas(dm.empresa(), PuestosCatalogos::puestoActual(dm)),
            QStringLiteral("PU_CODIGO"));
    };
    // Sent even when nothing changed (a Null packet).
    tools.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        d.postData();
        int errores = 0;
        d.reconciliar(dm.servidorCatalogos().grabaHerramientas(dm.empresa(), d.deltaNull(),
                                                               PuestosCatalogos::puestoActual(dm), errores));
    };
}

// A position's details are written under its code at once: a position not yet taken by the
// server (new, changed, or refused as a duplicate of another's code) gets none, or they would land
// on whatever position the server holds under that code.
void puestosRevisaGrabado(DmCatalogos &dm)
{
    VelaLookupDataSet &p = dm.cdsPuestos();
    if (p.isEditing() || p.changeCount() > 0) {
        throw Error(QString::fromUtf8(PuestosCatalogos::kPuestoSinGrabar));
    }
}

} // namespace

ContextoPuestos &PuestosCatalogos::contexto(DmCatalogos &dm)
{
    return dm.estado<EstadoPuestos>().contexto;
}

void PuestosCatalogos::setContexto(DmCatalogos &dm, ContextoPuestos contexto)
{
    dm.estado<EstadoPuestos>().contexto = std::move(contexto);
}

QString PuestosCatalogos::puestoActual(DmCatalogos &dm)
{
    VelaLookupDataSet &p = dm.cdsPuestos();
    return p.isActive() && !p.isEmpty() ? puestosCampo(p, "PU_CODIGO").asString() : QString();
}

void PuestosCatalogos::setPuestoPercepcionesFijas(DmCatalogos &dm)
{
    puestosRevisaGrabado(dm);
    dm.cdsPercepFijas().refrescar();
    if (dm.abreEdicion) {
        dm.abreEdicion(QString::fromLatin1(descriptorCatalogo(Cds::PercepFijas).dataSet));
    }
}

void PuestosCatalogos::setPuestoHerramientas(DmCatalogos &dm)
{
    puestosRevisaGrabado(dm);
    if (dm.abreEdicion) {
        dm.abreEdicion(QString::fromLatin1(descriptorCatalogo(Cds::PtoTools).dataSet));
    }
}

std::vector<OtrasPer> PuestosCatalogos::percepcionesDisponibles(DmCatalogos &dm)
{
    std::vector<OtrasPer> lista;
    const ContextoPuestos &c = contexto(dm);
    if (c.llenaOtrasPer) {
        c.llenaOtrasPer(lista);
        return lista;
    }
    VelaLookupDataSet &otras = dm.cdsOtrasPer();
    otras.conectar();
    const ClientDataSet::ControlsDisabled quietos(otras);
    for (otras.first(); !otras.eof(); otras.next()) {
        OtrasPer p;
        p.codigo = puestosCampo(otras, "TB_CODIGO").asString();
        p.descripcion = puestosCampo(otras, "TB_ELEMENT").asString();
        lista.push_back(std::move(p));
    }
    return lista;
}

bool PuestosCatalogos::descargaPercepciones(DmCatalogos &dm, const QStringList &codigos)
{
    puestosRevisaGrabado(dm);
    VelaClientDataSet &fijas = dm.cdsPercepFijas();
    fijas.conectar();
    const QString puesto = puestoActual(dm);
    {
        const ClientDataSet::ControlsDisabled quietos(fijas);
        puestosVacia(fijas);
        for (int i = 0; i < codigos.size(); ++i) {
            fijas.append();
            puestosCampo(fijas, "PU_CODIGO").setAsString(puesto);
            puestosCampo(fijas, "PF_FOLIO").setAsInteger(i + 1);
            puestosCampo(fijas, "PF_CODIGO").setAsString(codigos.at(i));
            fijas.post();
        }
    }
    fijas.enviar();
    return !fijas.huboErrores();
}

void PuestosCatalogos::cargaListaHerramientas(DmCatalogos &dm, std::vector<ElementoPuesto> &lista)
{
    VelaLookupDataSet &tools = dm.cdsTools();
    tools.conectar();
    {
        const QString orden = tools.indexFieldNames();
        const auto restaura = qScopeGuard([&tools, &orden] { tools.setIndexFieldNames(orden); });
        const ClientDataSet::ControlsDisabled quietos(tools);
        tools.setIndexFieldNames(QStringLiteral("TO_DESCRIP"));
        lista.clear();
        for (tools.first(); !tools.eof(); tools.next()) {
            lista.push_back({puestosCampo(tools, "TO_CODIGO").asString() + u'=' +
                                 puestosCampo(tools, "TO_DESCRIP").asString(),
                             0});
        }
    }
    VelaClientDataSet &asignadas = dm.cdsPtoTools();
    asignadas.refrescar();
    const ClientDataSet::ControlsDisabled quietos(asignadas);
    for (asignadas.first(); !asignadas.eof(); asignadas.next()) {
        const QString codigo = puestosCampo(asignadas, "TO_CODIGO").asString();
        const auto en = std::find_if(lista.begin(), lista.end(),
                                     [&codigo](const ElementoPuesto &e) { return e.nombre() == codigo; });
        if (en != lista.end()) {
            en->objeto = 1;
        } else {
            lista.push_back({codigo + QStringLiteral("= ???"), 1});
        }
    }
}

bool PuestosCatalogos::descargaHerramientas(DmCatalogos &dm, const std::vector<ElementoPuesto> &lista)
{
    puestosRevisaGrabado(dm);
    VelaClientDataSet &asignadas = dm.cdsPtoTools();
    asignadas.conectar();
    const QString puesto = puestoActual(dm);
    {
        const ClientDataSet::ControlsDisabled quietos(asignadas);
        puestosVacia(asignadas);
        for (const ElementoPuesto &e : lista) {
            if (e.objeto > 0) {
                asignadas.append();
                puestosCampo(asignadas, "PU_CODIGO").setAsString(puesto);
                puestosCampo(asignadas, "TO_CODIGO").setAsString(e.nombre());
                asignadas.post();
            }
        }
    }
    asignadas.enviar();
    return !asignadas.huboErrores();
}

TextosPuestos::TextosPuestos(const QStringList &textos)
{
    m_fines.reserve(std::size_t(textos.size()));
    for (const QString &t : textos) {
        agrega(t);
    }
}

void TextosPuestos::agrega(QStringView texto)
{
    m_todo.append(texto);
    m_todo.append(QLatin1Char('\n'));
    m_fines.push_back(m_todo.size() - 1);
}

QStringList TextosPuestos::lista() const
{
    QStringList textos;
    textos.reserve(size());
    for (qsizetype i = 0; i < size(); ++i) {
        textos.append(texto(i).toString());
    }
    return textos;
}

bool TextosPuestos::tomaUtf8(const std::string &utf8, qsizetype filas)
{
    QString todo = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    std::vector<qsizetype> fines;
    fines.reserve(std::size_t(filas));
    const QStringView vista(todo);
    for (qsizetype i = vista.indexOf(QLatin1Char('\n')); i >= 0;
         i = vista.indexOf(QLatin1Char('\n'), i + 1)) {
        if (qsizetype(fines.size()) == filas) {
            return false;
        }
        fines.push_back(i);
    }
    if (qsizetype(fines.size()) != filas) {
        return false;
    }
    m_todo = std::move(todo);
    m_fines = std::move(fines);
    return true;
}

void PuestosCatalogos::cargaListaPuestos(DmCatalogos &dm, QStringList &lista, bool soloActivos)
{
    lista = textosListaPuestos(dm, soloActivos).lista();
}

TextosPuestos PuestosCatalogos::textosListaPuestos(DmCatalogos &dm, bool soloActivos)
{
    return listaPuestosDePaquete(dm.servidorCatalogos().getPuestos(dm.empresa()).toByteArray(), soloActivos);
}

TextosPuestos PuestosCatalogos::listaPuestosDePaquete(const QByteArray &paquete, bool soloActivos)
{
    VelaLookupDataSet puestos;
    puestos.setData(paquete);
    const Field &codigo = puestosCampo(puestos, "PU_CODIGO");
    const Field &descripcion = puestosCampo(puestos, "PU_DESCRIP");
    const Field &activo = puestosCampo(puestos, "PU_ACTIVO");
    // The stored UTF-8 of each row, read in place, without moving a cursor or filtering the data
    // set, and joined into one buffer that becomes one text.
    const int filas = puestos.recordCount();
    const auto tomada = [&](int fila) {
        return !soloActivos || activo.cellAt(fila).rawBytes() == std::string_view("S");
    };
    std::string todo;
    todo.reserve(std::size_t(filas) * 48);
    qsizetype tomadas = 0;
    // The cells read a stretch of rows at a time, each field in one pass over the stretch.
    constexpr int kTramo = 256;
    std::vector<CellView> codigos;
    std::vector<CellView> descripciones;
    std::vector<CellView> activos;
    for (int desde = 0; desde < filas; desde += kTramo) {
        const int cuantos = std::min(kTramo, filas - desde);
        codigo.cellsFrom(desde, cuantos, codigos);
        descripcion.cellsFrom(desde, cuantos, descripciones);
        if (soloActivos) {
            activo.cellsFrom(desde, cuantos, activos);
        }
        for (std::size_t i = 0; i < std::size_t(cuantos); ++i) {
            if (soloActivos && activos[i].rawBytes() != std::string_view("S")) {
                continue;
            }
            todo.append(codigos[i].rawBytes());
            todo.push_back('=');
            todo.append(descripciones[i].rawBytes());
            todo.push_back('\n');
            ++tomadas;
        }
    }
    TextosPuestos lista;
    if (lista.tomaUtf8(todo, tomadas)) {
        return lista;
    }
    // A text holding a line break of its own: each one on its own.
    for (int fila = 0; fila < filas; ++fila) {
        if (tomada(fila)) {
            const std::string_view c = codigo.cellAt(fila).rawBytes();
            const std::string_view d = descripcion.cellAt(fila).rawBytes();
            lista.agrega(QString::fromUtf8(c.data(), qsizetype(c.size())) + QLatin1Char('=') +
                         QString::fromUtf8(d.data(), qsizetype(d.size())));
        }
    }
    return lista;
}

void PuestosCatalogos::guardaEntrenaPuestosProg(DmCatalogos &dm, const QString &puesto, const QString &curso,
                                                bool matrizCursos)
{
    guardaEntrenaPuestosProg(dm, QStringList{puesto}, curso, matrizCursos);
}

void PuestosCatalogos::guardaEntrenaPuestosProg(DmCatalogos &dm, const QStringList &puestos,
                                                const QString &curso, bool matrizCursos)
{
    VelaClientDataSet &matriz = matrizCursos ? dm.cdsMatrizCurso() : dm.cdsMatrizCertificPuesto();
    Field *puesto = nullptr;
    const QByteArray cursoUtf8 = curso.toUtf8();
    const std::string_view cursoBytes(cursoUtf8.constData(), std::size_t(cursoUtf8.size()));
    // A row that starts fresh takes every value (and the fields are looked up); the others start
    // with the values of the row before, and only the position differs.
    matriz.appendRecords(puestos.size(), [&](qsizetype i, bool nuevo) {
        if (nuevo) {
            Field &llave = puestosCampo(matriz, matrizCursos ? "CU_CODIGO" : "CI_CODIGO");
            puesto = &puestosCampo(matriz, "PU_CODIGO");
            // A new row usually takes the key from the matrix's defaults already; it is written
            // only when it differs.
            const CellView actual = llave.cell();
            if (actual.isNull() || actual.rawBytes() != cursoBytes) {
                llave.setAsString(curso);
            }
            puestosCampo(matriz, matrizCursos ? "EN_DIAS" : "PC_DIAS").setAsInteger(0);
            puestosCampo(matriz, matrizCursos ? "EN_OPCIONA" : "PC_OPCIONA").setAsString(QStringLiteral("N"));
        }
        puesto->setAsString(puestos.at(i));
    });
}

void PuestosCatalogos::cargaListaEventos(DmCatalogos &dm, QStringList &lista)
{
    VelaLookupDataSet &eventos = dm.cdsEventos();
    eventos.conectar();
    const ClientDataSet::ControlsDisabled quietos(eventos);
    for (eventos.first(); !eventos.eof(); eventos.next()) {
        if (puestosCampo(eventos, "EV_ACTIVO").asString() == QLatin1String("S")) {
            lista.append(puestosCampo(eventos, "EV_CODIGO").asString() + u'=' +
                         puestosCampo(eventos, "EV_DESCRIP").asString());
        }
    }
}

void instalaPuestos(DmCatalogos &dm)
{
    instalaCdsPuestos(dm);
    instalaDetallesPuesto(dm);
}

} // namespace cardo
