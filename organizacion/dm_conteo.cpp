#include "organizacion/dm_conteo.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/text_utils.h"
#include "foundation/vela_lookup_data_set.h"
#include "server_api/consultas/api_cliente_consultas.h"

#include <QScopeGuard>

#include <algorithm>

namespace cardo {

namespace {

const QString kCtPresupuestoNegativo = QStringLiteral("Presupuesto debe Ser Igual o Mayor a Cero");
const QString kCtTieneEmpleados =
    QStringLiteral("El Criterio de %1 no se Puede Borrar porque Tiene Empleados Activos");
const QString kCtSinPermiso = QStringLiteral("No Tiene Permiso Para Configurar Presupuesto de Personal");
const QString kCtTitulo = QStringLiteral("Presupuesto de Personal");
const QString kCtSinCriterio = QStringLiteral("Se Tiene que Especificar por lo Menos un Criterio");
const QString kCtRepetidos = QStringLiteral("No se Pueden Repetir los Criterios");
const QString kCtFormatoCero = QStringLiteral("#,0;-#,0;#");

QString ctNivel(int i)
{
    return QStringLiteral("CT_NIVEL_%1").arg(i);
}

int ctEntero(const ClientDataSet &ds, const char *campo)
{
    const Field &f = ds.field(QLatin1String(campo));
    return f.isNull() ? 0 : f.asInteger();
}

} // namespace

DmConteo::DmConteo(ContextoConteo contexto)
    : m_ctx(std::move(contexto))
{
    for (int k = 0; k <= kMaxNiveles; ++k) {
        VelaClientDataSet &ds = m_sets[std::size_t(k)];
        ds.setName(QStringLiteral("cdsNivel%1").arg(k));
        ds.events().onCalcFields = [this](ClientDataSet &d) { calculaCampos(d); };
    }
}

DmConteo::~DmConteo()
{
    // The screens' hooks go first: a dialog they hold may still show one of the data sets.
    m_ctx = {};
}

int DmConteo::numConteoNiveles() const
{
    int n = 0;
    while (n < kMaxNiveles && int(getConteoNiveles(n)) != 0) {
        ++n;
    }
    return n;
}

CamposConteo DmConteo::getConteoNiveles(int indice) const
{
    const int valor = m_ctx.globalEntero ? m_ctx.globalEntero(kGlobalPrimerCriterio + indice) : 0;
    return valor > 0 && valor <= int(CamposConteo::coNivel9) ? CamposConteo(valor) : CamposConteo::coNinguno;
}

QString DmConteo::getConteoDescrip(CamposConteo campo) const
{
    switch (campo) {
    case CamposConteo::coNinguno:
        return QString();
    case CamposConteo::coPuesto:
        return QStringLiteral("Puesto");
    case CamposConteo::coTurno:
        return QStringLiteral("Turno");
    case CamposConteo::coClasifi:
        return QString::fromUtf8("Clasificación");
    case CamposConteo::coConfidencial:
        return QStringLiteral("Confidencialidad");
    default:
        break;
    }
    const int nivel = int(campo) - int(CamposConteo::coNivel1) + 1;
    return m_ctx.nombreNivel ? m_ctx.nombreNivel(nivel) : QStringLiteral("Nivel %1").arg(nivel);
}

QString DmConteo::getDescripConteoNiveles(int indice) const
{
    return getConteoDescrip(getConteoNiveles(indice));
}

RecConteo DmConteo::getRecordConteo(CamposConteo campo) const
{
    RecConteo r;
    r.descripcion = getConteoDescrip(campo);
    r.tipo = entidadDeCampoConteo(campo);
    r.lookUp = m_ctx.lookup && r.tipo >= 0 ? m_ctx.lookup(r.tipo) : nullptr;
    if (r.lookUp != nullptr && !r.lookUp->isActive()) {
        r.lookUp->conectar();
    }
    return r;
}

void DmConteo::preparaConteo()
{
    m_niveles = numConteoNiveles();
    for (int k = 0; k <= kMaxNiveles; ++k) {
        VelaClientDataSet &ds = m_sets[std::size_t(k)];
        ds.alAdquirirDatos = {};
        ds.alModificar = {};
        ds.alEnviarDatos = {};
        ds.alCrearCampos = {};
        ds.events().beforePost = {};
        ds.events().beforeEdit = {};
        ds.events().onNewRecord = {};
        if (k < m_niveles) {
            ds.alCrearCampos = [this](VelaClientDataSet &d) { creaCamposTotales(d); };
        }
    }
    VelaClientDataSet &conteo = cdsConteo();
    conteo.alAdquirirDatos = [this](VelaClientDataSet &) { alAdquirir(); };
    conteo.alEnviarDatos = [this](VelaClientDataSet &) { alEnviar(); };
    conteo.alModificar = [this](VelaClientDataSet &) {
        if (m_ctx.abreEdicion) {
            m_ctx.abreEdicion();
        }
    };
    conteo.alCrearCampos = [this](VelaClientDataSet &d) { creaCamposConteo(d); };
    conteo.events().onNewRecord = [](ClientDataSet &d) {
        d.field(QStringLiteral("CT_VACANTES")).setAsInteger(0);
        d.field(QStringLiteral("CT_EXCEDENTE")).setAsInteger(0);
    };
    conteo.events().beforeEdit = [this](ClientDataSet &d) { m_oldCuantos = ctEntero(d, "CT_CUANTOS"); };
    conteo.events().beforePost = [this](ClientDataSet &d) { antesDePostear(d); };
}

void DmConteo::quitaFiltros()
{
    for (VelaClientDataSet &ds : m_sets) {
        ds.setFiltered(false);
    }
}

void DmConteo::refresca()
{
    preparaConteo();
    cdsConteo().refrescar();
}

void DmConteo::conecta()
{
    preparaConteo();
    cdsConteo().conectar();
}

void DmConteo::enviar()
{
    cdsConteo().enviar();
}

void DmConteo::recalculaTotales()
{
    std::vector<std::unique_ptr<ClientDataSet::ControlsDisabled>> apagados;
    for (VelaClientDataSet &ds : m_sets) {
        apagados.push_back(std::make_unique<ClientDataSet::ControlsDisabled>(ds));
    }
    quitaFiltros();
    reconstruyeTotales();
}

void DmConteo::alAdquirir()
{
    std::vector<std::unique_ptr<ClientDataSet::ControlsDisabled>> apagados;
    for (VelaClientDataSet &ds : m_sets) {
        apagados.push_back(std::make_unique<ClientDataSet::ControlsDisabled>(ds));
        if (ds.isActive()) {
            ds.close();
        }
    }
    preparaConteo();
    quitaFiltros();
    const OleVariant datos = APIClienteConsultas::getSingleton().getConteo(m_ctx.empresa());
    cdsConteo().setData(datos.toByteArray());
    reconstruyeTotales();
}

void DmConteo::alEnviar()
{
    VelaClientDataSet &conteo = cdsConteo();
    conteo.postData();
    if (conteo.changeCount() <= 0) {
        return;
    }
    std::vector<std::unique_ptr<ClientDataSet::ControlsDisabled>> apagados;
    for (VelaClientDataSet &ds : m_sets) {
        apagados.push_back(std::make_unique<ClientDataSet::ControlsDisabled>(ds));
    }
    quitaFiltros();
    int errores = 0;
    OleVariant nuevo;
    const OleVariant respuesta =
        APIClienteConsultas::getSingleton().grabaConteo(m_ctx.empresa(), conteo.deltaNull(), errores, nuevo);
    conteo.reconciliar(respuesta);
    // The budget as the server holds it replaces the rows only when nothing was refused: the
    // refused changes stay pending for the user to mend.
    if (conteo.changeCount() == 0 && !nuevo.toByteArray().isEmpty()) {
        conteo.setData(nuevo.toByteArray());
    }
    reconstruyeTotales();
}

void DmConteo::creaCamposConteo(VelaClientDataSet &ds)
{
    for (int i = 1; i <= m_niveles; ++i) {
        const RecConteo r = getRecordConteo(getConteoNiveles(i - 1));
        if (r.lookUp != nullptr) {
            ds.createSimpleLookup(*r.lookUp, QStringLiteral("TB_ELEMENT%1").arg(i), ctNivel(i))
                .setDisplayWidth(50);
        }
    }
    for (const char *campo : {"VACANTES", "EXCEDENTE", "CT_DIFERENCIA", "CT_TASA"}) {
        ds.createCalculated(QLatin1String(campo), FieldType::Integer, 0);
    }
    ds.createCalculated(QStringLiteral("TB_ELEMENT"), FieldType::String, 50);
    for (const char *campo : {"CT_VACANTES", "CT_EXCEDENTE", "VACANTES", "EXCEDENTE"}) {
        ds.field(QLatin1String(campo)).setDisplayFormat(kCtFormatoCero);
    }
    ds.field(QStringLiteral("CT_REAL")).setDisplayFormat(QStringLiteral("#,0"));
    ds.field(QStringLiteral("CT_CUANTOS")).setDisplayFormat(QStringLiteral("#,0"));
    ds.field(QStringLiteral("CT_TASA")).setDisplayFormat(QStringLiteral("#,0 %"));
}

void DmConteo::creaCamposTotales(VelaClientDataSet &ds)
{
    const int nivel = int(&ds - m_sets.data());
    if (nivel >= 1) {
        const RecConteo r = getRecordConteo(getConteoNiveles(nivel - 1));
        if (r.lookUp != nullptr) {
            ds.createSimpleLookup(*r.lookUp, QStringLiteral("TB_ELEMENT%1").arg(nivel), ctNivel(nivel))
                .setDisplayWidth(50);
        }
        ds.createCalculated(QStringLiteral("TB_ELEMENT"), FieldType::String, 50);
    }
    ds.createCalculated(QStringLiteral("CT_DIFERENCIA"), FieldType::Integer, 0);
    ds.createCalculated(QStringLiteral("CT_TASA"), FieldType::Integer, 0);
    ds.field(QStringLiteral("CT_TASA")).setDisplayFormat(QStringLiteral("#,0 %"));
    ds.field(QStringLiteral("CT_VACANTES")).setDisplayFormat(kCtFormatoCero);
    ds.field(QStringLiteral("CT_EXCEDENTE")).setDisplayFormat(kCtFormatoCero);
}

void DmConteo::calculaCampos(ClientDataSet &ds)
{
    const int nivel = int(static_cast<VelaClientDataSet *>(&ds) - m_sets.data());
    const int real = ctEntero(ds, "CT_REAL");
    const int cuantos = ctEntero(ds, "CT_CUANTOS");
    if (Field *f = ds.findField(QStringLiteral("CT_DIFERENCIA"))) {
        f->setAsInteger(real - cuantos);
    }
    if (Field *f = ds.findField(QStringLiteral("CT_TASA"))) {
        f->setAsInteger(cuantos > 0 ? int(double(real) / double(cuantos) * 100.0) : 0);
    }
    if (nivel == m_niveles) {
        if (Field *f = ds.findField(QStringLiteral("VACANTES"))) {
            f->setAsInteger(std::max(cuantos - real, 0));
        }
        if (Field *f = ds.findField(QStringLiteral("EXCEDENTE"))) {
            f->setAsInteger(std::max(real - cuantos, 0));
        }
    }
    if (nivel >= 1) {
        Field *elemento = ds.findField(QStringLiteral("TB_ELEMENT"));
        const Field *descripcion = ds.findField(QStringLiteral("TB_ELEMENT%1").arg(nivel));
        if (elemento != nullptr) {
            elemento->setAsString(descripcion != nullptr ? nombrePropio(descripcion->asString()) : QString());
        }
    }
}

void DmConteo::reglaVacantes(ClientDataSet &ds)
{
    const int d = ctEntero(ds, "CT_CUANTOS") - ctEntero(ds, "CT_REAL");
    const int vacantes = std::max(d, 0);
    const int excedente = std::max(-d, 0);
    Field &fVacantes = ds.field(QStringLiteral("CT_VACANTES"));
    Field &fExcedente = ds.field(QStringLiteral("CT_EXCEDENTE"));
    if (!fVacantes.isNull() && !fExcedente.isNull() && fVacantes.asInteger() == vacantes &&
        fExcedente.asInteger() == excedente) {
        return;
    }
    if (!ds.isEditing()) {
        ds.edit();
    }
    fVacantes.setAsInteger(vacantes);
    fExcedente.setAsInteger(excedente);
}

void DmConteo::antesDePostear(ClientDataSet &ds)
{
    Field &cuantos = ds.field(QStringLiteral("CT_CUANTOS"));
    if (!cuantos.isNull() && cuantos.asInteger() < 0) {
        ds.focusField(cuantos);
        throw ValidationError(kCtPresupuestoNegativo);
    }
    const int nuevo = ctEntero(ds, "CT_CUANTOS");
    if (ds.state() != DataSetState::Edit || !m_propagar || nuevo == m_oldCuantos) {
        return;
    }
    reglaVacantes(ds);
    QStringList codigos;
    for (int i = 1; i <= m_niveles; ++i) {
        codigos.append(ds.field(ctNivel(i)).asString());
    }
    const int diferencia = nuevo - m_oldCuantos;
    for (int k = m_niveles - 1; k >= 0; --k) {
        VelaClientDataSet &totales = m_sets[std::size_t(k)];
        const auto it = m_filaDeLlave[std::size_t(k)].constFind(llaveDe(codigos, k));
        if (!totales.isActive() || it == m_filaDeLlave[std::size_t(k)].cend()) {
            continue;
        }
        totales.gotoBookmark(*it);
        totales.edit();
        Field &f = totales.field(QStringLiteral("CT_CUANTOS"));
        f.setAsInteger((f.isNull() ? 0 : f.asInteger()) + diferencia);
        reglaVacantes(totales);
        totales.post();
    }
    m_oldCuantos = nuevo;
}

QString DmConteo::llaveDe(const QStringList &codigos, int cuantos)
{
    QString llave;
    for (int i = 0; i < cuantos && i < codigos.size(); ++i) {
        llave += QLatin1Char(',') + codigos.at(i);
    }
    return llave;
}

// One pass over the budget in key order gives every level's rows at once: the rows of one key of
// level k are consecutive in that order.
void DmConteo::reconstruyeTotales()
{
    m_propagar = false;
    const auto restaura = qScopeGuard([this] { m_propagar = true; });
    VelaClientDataSet &conteo = cdsConteo();
    for (auto &mapa : m_filaDeLlave) {
        mapa.clear();
    }
    if (!conteo.isActive()) {
        return;
    }
    conteo.postData();
    const bool pendiente = conteo.changeCount() > 0;
    const QString indice = conteo.indexFieldNames();
    const auto regresaIndice = qScopeGuard([&conteo, indice] { conteo.setIndexFieldNames(indice); });
    conteo.setFiltered(false);
    conteo.setIndexFieldNames(QLatin1String(kIndiceLlave));

    std::vector<Field *> codigos;
    for (int i = 1; i <= m_niveles; ++i) {
        codigos.push_back(&conteo.field(ctNivel(i)));
    }
    Field &fCuantos = conteo.field(QStringLiteral("CT_CUANTOS"));
    Field &fReal = conteo.field(QStringLiteral("CT_REAL"));
    Field &fVacantes = conteo.field(QStringLiteral("CT_VACANTES"));
    Field &fExcedente = conteo.field(QStringLiteral("CT_EXCEDENTE"));
    const auto entero = [](const Field &f) { return f.isNull() ? 0 : f.asInteger(); };

    std::array<std::vector<QStringList>, kMaxNiveles> llaves;
    std::array<std::vector<std::array<int, 4>>, kMaxNiveles> sumas;
    std::array<QString, kMaxNiveles> anterior;
    anterior.fill(QStringLiteral("*"));
    std::vector<std::pair<RecordId, QString>> nuevasVacantes;
    std::vector<std::pair<RecordId, QString>> nuevosExcedentes;
    QStringList fila;
    for (int r = 0; r < conteo.recordCount(); ++r) {
        conteo.setRecNo(r + 1);
        fila.clear();
        for (Field *f : codigos) {
            fila.append(f->asString());
        }
        const int cuantos = entero(fCuantos);
        const int real = entero(fReal);
        const int vacantes = std::max(cuantos - real, 0);
        const int excedente = std::max(real - cuantos, 0);
        if (fVacantes.isNull() || fExcedente.isNull() || fVacantes.asInteger() != vacantes ||
            fExcedente.asInteger() != excedente) {
            nuevasVacantes.emplace_back(conteo.bookmark(), QString::number(vacantes));
            nuevosExcedentes.emplace_back(conteo.bookmark(), QString::number(excedente));
        }
        QString llave;
        for (int k = 0; k < m_niveles; ++k) {
            if (k > 0) {
                llave += QLatin1Char(',') + fila.at(k - 1);
            }
            if (llave != anterior[std::size_t(k)]) {
                anterior[std::size_t(k)] = llave;
                llaves[std::size_t(k)].push_back(fila.mid(0, k));
                sumas[std::size_t(k)].push_back({0, 0, 0, 0});
            }
            std::array<int, 4> &s = sumas[std::size_t(k)].back();
            s[0] += real;
            s[1] += cuantos;
            s[2] += vacantes;
            s[3] += excedente;
        }
    }
    if (!nuevasVacantes.empty()) {
        conteo.postFieldStrings(fVacantes, nuevasVacantes);
        conteo.postFieldStrings(fExcedente, nuevosExcedentes);
    }
    if (!pendiente) {
        conteo.mergeChangeLog();
    }
    conteo.first();
    for (int k = 0; k < m_niveles; ++k) {
        if (k == 0 && llaves[0].empty()) {
            llaves[0].push_back({});
            sumas[0].push_back({0, 0, 0, 0});
        }
        llenaTotales(k, llaves[std::size_t(k)], sumas[std::size_t(k)]);
    }
}

void DmConteo::llenaTotales(int nivel, const std::vector<QStringList> &llaves,
                            const std::vector<std::array<int, 4>> &sumas)
{
    VelaClientDataSet &ds = m_sets[std::size_t(nivel)];
    VelaClientDataSet &conteo = cdsConteo();
    ds.setFiltered(false);
    std::vector<FieldDef> defs;
    for (const FieldDef &def : conteo.fieldDefs()) {
        FieldDef d = def;
        d.readOnly = false;
        d.required = false;
        defs.push_back(d);
    }
    ds.close();
    ds.clearFieldDefs();
    for (const FieldDef &d : defs) {
        ds.addFieldDef(d);
    }
    ds.createDataSet();
    ds.setLogChanges(false);
    const QString nombres[4] = {QStringLiteral("CT_REAL"), QStringLiteral("CT_CUANTOS"),
                                QStringLiteral("CT_VACANTES"), QStringLiteral("CT_EXCEDENTE")};
    std::array<Field *, 4> campos{};
    for (int c = 0; c < 4; ++c) {
        campos[std::size_t(c)] = &ds.field(nombres[c]);
    }
    std::vector<Field *> codigos;
    for (int i = 1; i <= nivel; ++i) {
        codigos.push_back(&ds.field(ctNivel(i)));
    }
    ds.appendRecords(qsizetype(llaves.size()), [&](qsizetype i, bool) {
        const QStringList &llave = llaves[std::size_t(i)];
        for (int c = 0; c < nivel; ++c) {
            codigos[std::size_t(c)]->setAsString(llave.at(c));
        }
        for (int c = 0; c < 4; ++c) {
            campos[std::size_t(c)]->setAsInteger(sumas[std::size_t(i)][std::size_t(c)]);
        }
    });
    ds.setLogChanges(true);
    QHash<QString, RecordId> &mapa = m_filaDeLlave[std::size_t(nivel)];
    mapa.reserve(qsizetype(llaves.size()));
    for (int r = 0; r < int(llaves.size()); ++r) {
        mapa.insert(llaveDe(llaves[std::size_t(r)], nivel), ds.recordIdAt(r));
    }
    ds.first();
}

QString DmConteo::getListaCodigos(int nivel, int &cuantos)
{
    VelaClientDataSet &ds = dataSetTotales(nivel);
    QStringList lista;
    cuantos = 0;
    if (!ds.isActive()) {
        return QString();
    }
    const Field &campo = ds.fieldAt(nivel - 1);
    for (int r = 0; r < ds.recordCount(); ++r) {
        QString codigo = campo.displayText(r);
        lista.append(QLatin1Char('\'') + codigo.replace(QLatin1Char('\''), QStringLiteral("''")) +
                     QLatin1Char('\''));
    }
    cuantos = int(lista.size());
    return lista.join(QLatin1Char(','));
}

int DmConteo::borraRama(const QStringList &codigos)
{
    VelaClientDataSet &conteo = cdsConteo();
    conteo.postData();
    const int m = std::min(int(codigos.size()), m_niveles);
    std::vector<Field *> campos;
    for (int i = 1; i <= m; ++i) {
        campos.push_back(&conteo.field(ctNivel(i)));
    }
    std::vector<RecordId> rama;
    bool conEmpleados = false;
    {
        ClientDataSet::ControlsDisabled apagado(conteo);
        const RecordId donde = conteo.isEmpty() ? kNoRecord : conteo.bookmark();
        conteo.setFiltered(false);
        for (int r = 0; r < conteo.recordCount(); ++r) {
            conteo.setRecNo(r + 1);
            bool igual = true;
            for (int i = 0; i < m && igual; ++i) {
                igual = campos[std::size_t(i)]->asString() == codigos.at(i);
            }
            if (igual) {
                rama.push_back(conteo.bookmark());
                conEmpleados = conEmpleados || ctEntero(conteo, "CT_REAL") >= 1;
            }
        }
        if (conEmpleados && donde != kNoRecord) {
            conteo.gotoBookmark(donde);
        }
    }
    if (conEmpleados) {
        throw ValidationError(kCtTieneEmpleados.arg(getDescripConteoNiveles(std::max(m - 1, 0))));
    }
    {
        ClientDataSet::ControlsDisabled apagado(conteo);
        for (const RecordId id : rama) {
            conteo.gotoBookmark(id);
            conteo.deleteRecord();
        }
    }
    if (!rama.empty()) {
        recalculaTotales();
    }
    return int(rama.size());
}

void DmConteo::agregaPresupuestos(const QStringList &llaves, const QStringList &codigos)
{
    VelaClientDataSet &conteo = cdsConteo();
    conteo.postData();
    ClientDataSet::ControlsDisabled apagado(conteo);
    for (const QString &codigo : codigos) {
        conteo.append();
        for (int i = 0; i < kMaxNiveles - 1; ++i) {
            conteo.fieldAt(i).setAsString(i < llaves.size() ? llaves.at(i) : QString());
        }
        conteo.fieldAt(kMaxNiveles - 1).setAsString(QString());
        conteo.fieldAt(m_niveles - 1).setAsString(codigo.section(QLatin1Char('='), 0, 0).trimmed());
        conteo.post();
    }
}

bool DmConteo::getGlobalConteo()
{
    if (!m_ctx.tieneDerecho || !m_ctx.tieneDerecho(kDerechoConfigurar, 1)) {
        if (m_ctx.informacion) {
            m_ctx.informacion(kCtTitulo, kCtSinPermiso);
        }
        return false;
    }
    return m_ctx.abreConfiguracion && m_ctx.abreConfiguracion();
}

DmConteo::ErrorCriterios DmConteo::validaCriterios(const std::array<int, kMaxNiveles> &criterios)
{
    if (criterios[0] == 0) {
        return {kCtSinCriterio, 0};
    }
    for (int i = 0; i < kMaxNiveles && criterios[std::size_t(i)] != 0; ++i) {
        for (int j = i + 1; j < kMaxNiveles && criterios[std::size_t(j)] != 0; ++j) {
            if (criterios[std::size_t(i)] == criterios[std::size_t(j)]) {
                return {kCtRepetidos, j};
            }
        }
    }
    return {};
}

std::array<bool, DmConteo::kMaxNiveles> DmConteo::cadenaCriterios(std::array<int, kMaxNiveles> &criterios,
                                                                  int desde)
{
    std::array<bool, kMaxNiveles> habilitadas{};
    habilitadas[0] = true;
    for (int a = 1; a < kMaxNiveles; ++a) {
        habilitadas[std::size_t(a)] = criterios[std::size_t(a - 1)] != 0 && habilitadas[std::size_t(a - 1)];
        if (a > desde && !habilitadas[std::size_t(a)]) {
            criterios[std::size_t(a)] = 0;
        }
    }
    return habilitadas;
}

} // namespace cardo
