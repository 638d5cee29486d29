/*
 * Builds the data sets of the tables module from a list of descriptors, and keeps them in a map by
 * name. Each set first gets the same standard handlers: load from the server, open an editor, send
 * after each post or delete, and reconcile what the server refuses. Rules for single tables are
 * then laid over these, and an assigned handler replaces the standard one instead of adding to it.
 * Saving runs from the post through grabaTabla to the server and back through reconcileError. The
 * remaining methods look up codes, captions and organisation levels in these same sets.
 */
#include "tablas/dm_tablas.h"

#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/reconcile_messages.h"
#include "server_api/tablas/api_cliente_tablas.h"
#include "server_api/tablas/tablas_numeros.h"

namespace cardo {

namespace {

// Kardex codes that a user may not create. They are checked on insert only, in the beforePost of
// cdsMovKardex, so a row that already has one of them can still be edited.
const char *const kTablasKardexReservados[] = {"ALTA",  "BAJA",   "CAMBIO", "RENOVA", "PUESTO", "AREA",
                                               "TURNO", "PRESTA", "VACA",   "PERM",   "INCA",   "EVENTO"};

// True for a null, an empty or a blank code. It is stricter than the standard beforePost, which
// looks only at null, and it needs a set that has a TB_CODIGO field.
bool tablasCodigoVacio(ClientDataSet &ds)
{
    return ds.field(QStringLiteral("TB_CODIGO")).asString().trimmed().isEmpty();
}

// Monthly and yearly UMA: two decimals, as the amount is written and read back.
double tablasRedondeaUma(double valor)
{
    // Rounds through text, so the result is the double nearest to the two-decimal amount: 3439.456
    // becomes "3439.46" and then 3439.46.
    return QString::number(valor, 'f', 2).toDouble();
}

} // namespace

// The order matters. instalaReglas dereferences the sets by name without a null check, so
// creaDataSets must have made them first, and its handlers must come after the standard ones to
// replace them.
DmTablas::DmTablas(ContextoTablas contexto)
    : m_contexto(std::move(contexto))
{
    creaDataSets();
    instalaReglas();
    instalaNumericas();
}

DmTablas::~DmTablas() = default;

APIClienteTablas &DmTablas::servidorTablas() const
{
    return APIClienteTablas::getSingleton();
}

// The map keeps ownership, so the caller must not delete the pointer. An unknown name gives
// nullptr.
VelaClientDataSet *DmTablas::dataSet(const QString &nombre) const
{
    const auto it = m_dataSets.find(nombre);
    return it == m_dataSets.end() ? nullptr : it->second.get();
}

// The cast gives nullptr both for an unknown name and for a plain table such as cdsSalMin, so a
// result that is not null can be used as a lookup.
VelaLookupDataSet *DmTablas::lookup(const QString &nombre) const
{
    // The supervisors' table is the level of setting 120, asked for by its own name.
    if (nombre == QLatin1String("cdsSupervisores")) {
        return cdsSupervisores();
    }
    return dynamic_cast<VelaLookupDataSet *>(dataSet(nombre));
}

// Takes the first descriptor with this number. Where several tables share a number, the later ones
// are not looked at; an unknown number gives 0.
int DmTablas::derechoTabla(int tabla)
{
    for (const DescriptorTabla &t : descriptoresTablas()) {
        if (t.numero == tabla) {
            return t.derechoLookup();
        }
    }
    return 0;
}

// Makes one set per descriptor, either a lookup or a plain one. Names must be unique in the
// descriptors: the map would not take a second set of the same name, while m_orden and m_numeros
// would still hold its raw pointer.
void DmTablas::creaDataSets()
{
    for (const DescriptorTabla &t : descriptoresTablas()) {
        std::unique_ptr<VelaClientDataSet> ds;
        if (t.lookup) {
            // Kept in a variable of the derived type until the lookup fields are set, because the
            // setters are not reached through the base pointer that ds holds.
            auto lk = std::make_unique<VelaLookupDataSet>();
            lk->setLookupName(QString::fromUtf8(t.lookupName));
            lk->setLookupKeyField(QString::fromLatin1(t.llave));
            lk->setLookupDescriptionField(QString::fromLatin1(t.descripcion));
            lk->setLookupActivoField(QString::fromLatin1(t.activo));
            lk->setLookupConfidenField(QString::fromLatin1(t.confidencial));
            ds = std::move(lk);
        } else {
            ds = std::make_unique<VelaClientDataSet>();
        }
        ds->setName(QString::fromLatin1(t.dataSet));
        // Keyed by address, which stays the same when ownership moves to the map below, since only
        // the unique_ptr moves and not the object.
        m_numeros[ds.get()] = t.numero;
        ds->setUsaCache(t.cache);
        ds->setOwnerName(QStringLiteral("dmTablas"));
        instalaEstandar(*ds, t);
        // The raw pointer has to be taken before the next line moves ds away and leaves it null.
        m_orden.push_back(ds.get());
        m_dataSets.emplace(ds->name(), std::move(ds));
    }
}

// Installs the behaviour shared by the tables. The handlers run long after this call, so they copy
// what they need from the descriptor; the set itself is captured by reference and must keep its
// address.
void DmTablas::instalaEstandar(VelaClientDataSet &ds, const DescriptorTabla &t)
{
    const QString orden = QString::fromLatin1(t.orden);
    const int numero = t.numero;
    ds.alAdquirirDatos = [this, orden, numero](VelaClientDataSet &d) {
        m_lookupMotivoTool = false;
        d.setData(servidorTablas().getTabla(m_contexto.empresa(), numero).toByteArray());
        // The server is the judge of duplicate keys: its refusal comes back through reconcile.
        d.setUniqueKeyFields(QString());
        // Some tables have no index order, for example cdsTipoContratoSat, and these keep the
        // order in which the server sent the rows.
        if (!orden.isEmpty()) {
            d.setIndexFieldNames(orden);
        }
        // Table 18 is left on its last record after loading, so code that walks it must call
        // first() itself. The other tables keep the position that setData gives them.
        if (numero == 18 && !d.isEmpty()) {
            d.last();
        }
    };
    // The flag works as a message from the save to this handler. It is cleared before the editor
    // opens, grabaTabla sets it if a save made in the editor reconciles, and for table 2 it is
    // read once the editor returns. It is cleared again so that a later edit does not see an old
    // result.
    ds.alModificar = [this, numero](VelaClientDataSet &) {
        m_cambioSalarioMinimo = false;
        if (abreEdicion) {
            abreEdicion(numero);
        }
        if (numero == 2) {
            mensajeErrorValidacionSalario();
        }
        m_cambioSalarioMinimo = false;
    };
    ds.alEnviarDatos = [this, numero](VelaClientDataSet &d) { grabaTabla(d, numero); };
    // Each posted row goes to the server at once. The enviando() test stops a post made while the
    // set is already sending from starting a second send inside the first.
    ds.events().afterPost = [](ClientDataSet &c) {
        auto &d = static_cast<VelaClientDataSet &>(c);
        if (!d.enviando()) {
            d.enviar();
        }
    };
    ds.events().afterDelete = ds.events().afterPost;
    // Throwing here stops the post before the row is stored. Only null is caught, in the first
    // field, whatever its name. Tables that assign their own beforePost lose this check and have
    // to repeat it.
    ds.events().beforePost = [](ClientDataSet &d) {
        if (d.fieldCount() > 0 && d.fieldAt(0).isNull()) {
            throw DataSetError(QString::fromUtf8("Código No Puede Quedar Vacío"));
        }
    };
    // A duplicate that the local engine catches (a table read from its cache file).
    ds.events().onPostError = [](ClientDataSet &, const DataSetError &error, DataAction &action) {
        dsDialogoError(QStringLiteral("Error"), mensajeErrorBaseDatos(error));
        action = DataAction::Abort;
    };
    ds.events().onReconcileError = [this, &ds](ClientDataSet &row, UpdateKind kind,
                                               const ReconcileError &error) {
        return reconcileError(ds, row, kind, error);
    };
    if (auto *lk = dynamic_cast<VelaLookupDataSet *>(&ds)) {
        const int derecho = t.derechoLookup();
        // Two values decide the answer: the rights index of this table, fixed here, and the kind
        // of right, given in each call. Without a tieneDerecho hook the answer is no.
        lk->onGetRights = [this, derecho](VelaClientDataSet &, int right, bool &hasRights) {
            hasRights = m_contexto.tieneDerecho && m_contexto.tieneDerecho(derecho, right);
        };
    }
}

// Gives 0 for a set that creaDataSets did not register.
int DmTablas::numeroTabla(const VelaClientDataSet &ds) const
{
    const auto it = m_numeros.find(&ds);
    return it == m_numeros.end() ? 0 : it->second;
}

// Sends the pending changes of one set and records whether they were accepted. The flag starts as
// false, so a save with nothing to send, or one that throws, does not look like a successful
// change.
void DmTablas::grabaTabla(VelaClientDataSet &ds, int numero)
{
    m_cambioSalarioMinimo = false;
    // Comes before the count, so that a row still being edited is posted and included in the
    // changes.
    ds.postData();
    if (ds.changeCount() == 0) {
        return;
    }
    int errores = 0;
    const OleVariant resultado =
        servidorTablas().grabaTabla(m_contexto.empresa(), numero, ds.deltaNull(), errores);
    // Set for whatever table was saved; the handler in instalaEstandar reads it for table 2 alone.
    // The result of reconciling decides, not the errores count.
    m_cambioSalarioMinimo = ds.reconciliar(resultado);
}

// Foreign key errors get a message of their own that names the row; anything else goes to the
// general reconcile routine. The flag is cleared because a refused row means the save did not
// fully succeed.
ReconcileAction DmTablas::reconcileError(VelaClientDataSet & /*ds*/, ClientDataSet &row, UpdateKind kind,
                                         const ReconcileError &error)
{
    m_cambioSalarioMinimo = false;
    if (esErrorLlaveForanea(error.message)) {
        const Field *codigo = row.findField(QStringLiteral("TB_CODIGO"));
        // Not every table has TB_CODIGO, so findField is used, which gives null instead of
        // failing. cdsTNacComp, keyed by TN_CODIGO, shows its first field, and a row without
        // fields shows an empty text.
        const QString llave = codigo != nullptr      ? codigo->asString()
                              : row.fieldCount() > 0 ? row.fieldAt(0).displayText()
                                                     : QString();
        dsDialogoError(QStringLiteral("Error al ") + obtieneElemento(ListasFijas::lfUpdateKind, int(kind)),
                       QStringLiteral("No se Puede Borrar %1, Tiene Registros Relacionados").arg(llave));
        // A refused delete is cancelled; a refused insert or update ends with Abort.
        return kind == UpdateKind::Delete ? ReconcileAction::Cancel : ReconcileAction::Abort;
    }
    return reconciliaErrorGeneral(row, kind, error);
}

// Adds the rules of single tables on top of the standard handlers. Each name used here must exist
// in the descriptors, since the pointers are dereferenced unchecked.
void DmTablas::instalaReglas()
{
    // Evaluated when a record is inserted, not now, so the date is right even if the program stays
    // open past midnight. Without a hook the computer's date is used.
    const auto hoy = [this] {
        return m_contexto.hoy ? m_contexto.hoy() : DateTime::fromQDate(QDate::currentDate());
    };

    VelaClientDataSet &tc = *dataSet(QStringLiteral("cdsTipoCambio"));
    tc.alCrearCampos = [](VelaClientDataSet &d) {
        d.maskNumerico(QStringLiteral("TC_MONTO"), QStringLiteral("$#,0.0000"));
        d.maskFecha(QStringLiteral("TC_FEC_INI"));
    };
    tc.events().onNewRecord = [hoy](ClientDataSet &d) {
        d.field(QStringLiteral("TC_FEC_INI")).setAsDateTime(hoy());
    };

    VelaClientDataSet &sm = *dataSet(QStringLiteral("cdsSalMin"));
    sm.alCrearCampos = [](VelaClientDataSet &d) {
        for (const char *c : {"SM_ZONA_A", "SM_ZONA_B", "SM_ZONA_C"}) {
            d.maskPesos(QString::fromLatin1(c));
        }
        d.maskFecha(QStringLiteral("SM_FEC_INI"));
    };
    sm.events().onNewRecord = [hoy](ClientDataSet &d) {
        d.field(QStringLiteral("SM_FEC_INI")).setAsDateTime(hoy());
    };

    VelaClientDataSet &imss = *dataSet(QStringLiteral("cdsLeyIMSS"));
    imss.alCrearCampos = [](VelaClientDataSet &d) {
        for (const char *c :
             {"SS_O_A1062", "SS_O_A107", "SS_O_A25", "SS_O_IV", "SS_O_CV", "SS_P_A1061", "SS_P_A1062",
              "SS_P_A107", "SS_P_A25", "SS_P_CV", "SS_P_GUARD", "SS_P_INFO", "SS_P_IV", "SS_P_SAR"}) {
            d.maskTasa(QString::fromLatin1(c));
        }
        d.maskFecha(QStringLiteral("SS_INICIAL"));
    };
    // Proposes the session's default date and not today's, unlike the tables above. There is no
    // fallback here, so the context must supply fechaDefault.
    imss.events().onNewRecord = [this](ClientDataSet &d) {
        d.field(QStringLiteral("SS_INICIAL")).setAsDateTime(m_contexto.fechaDefault());
    };

    dataSet(QStringLiteral("cdsGradosRiesgo"))->alCrearCampos = [](VelaClientDataSet &d) {
        d.maskNumerico(QStringLiteral("RI_PRIMA"), QStringLiteral("#,#0.00000"));
    };

    VelaClientDataSet &kardex = *dataSet(QStringLiteral("cdsMovKardex"));
    kardex.alCrearCampos = [](VelaClientDataSet &d) { d.maskPesos(QStringLiteral("TB_NUMERO")); };
    kardex.events().onNewRecord = [](ClientDataSet &d) {
        d.field(QStringLiteral("TB_NIVEL")).setAsInteger(1);
        d.field(QStringLiteral("TB_SISTEMA")).setAsString(QStringLiteral("N"));
    };
    kardex.events().beforePost = [](ClientDataSet &d) {
        if (tablasCodigoVacio(d)) {
            throw DataSetError(QString::fromUtf8("El Código De Tipo De Kardex No Puede Quedar Vacío"));
        }
        const int nivel = d.field(QStringLiteral("TB_NIVEL")).asInteger();
        if (nivel < 0 || nivel > 9) {
            throw DataSetError(QStringLiteral("El Valor De Nivel Debe Estar Entre 0 y 9"));
        }
        const QString codigo = d.field(QStringLiteral("TB_CODIGO")).asString();
        // Editing skips this test, as a stored row may already carry a reserved code. The
        // comparison is exact: a new "VACA" is refused and "VACA2" is accepted.
        if (d.state() == DataSetState::Insert) {
            for (const char *r : kTablasKardexReservados) {
                if (codigo == QLatin1String(r)) {
                    throw DataSetError(QString::fromUtf8("El Código De Tipo De Kardex (") + codigo +
                                       QString::fromUtf8(") Está reservado por el Sistema"));
                }
            }
        }
    };
    kardex.events().beforeDelete = [](ClientDataSet &d) {
        if (d.field(QStringLiteral("TB_SISTEMA")).asString() == QLatin1String("S")) {
            throw DataSetError(QStringLiteral("No Se Permite Borrar Movimientos de Kardex Tipo Sistema"));
        }
    };

    VelaClientDataSet &inc = *dataSet(QStringLiteral("cdsIncidencias"));
    inc.events().onNewRecord = [](ClientDataSet &d) {
        d.field(QStringLiteral("TB_SISTEMA")).setAsString(QStringLiteral("N"));
        d.field(QStringLiteral("TB_PERMISO")).setAsInteger(-1);
    };
    inc.events().beforePost = [](ClientDataSet &d) {
        if (tablasCodigoVacio(d)) {
            throw DataSetError(QString::fromUtf8("Código No Puede Quedar Vacío"));
        }
        const int clase = d.field(QStringLiteral("TB_INCIDEN")).asInteger();
        // Class 2 needs a disability type, and an empty TB_INCAPA reads as 0, so it is refused
        // like an explicit zero.
        if (clase == 2 && d.field(QStringLiteral("TB_INCAPA")).asInteger() == 0) {
            throw DataSetError(QStringLiteral("Falta Especificar Tipo de Incapacidad"));
        }
        // Only class 4 keeps its permit type; any other class is stored with -1. A row changed
        // from class 4 with permit 3 to class 1 is saved with -1, so no old permit stays behind.
        if (clase != 4) {
            d.field(QStringLiteral("TB_PERMISO")).setAsInteger(-1);
        }
    };
    inc.events().beforeDelete = [](ClientDataSet &d) {
        if (d.field(QStringLiteral("TB_SISTEMA")).asString() == QLatin1String("S")) {
            throw DataSetError(QStringLiteral("No Se Permite Borrar Incidencias Tipo Sistema"));
        }
    };

    dataSet(QStringLiteral("cdsMotivoBaja"))->events().onNewRecord = [](ClientDataSet &d) {
        d.field(QStringLiteral("TB_IMSS")).setAsInteger(2);
    };
    dataSet(QStringLiteral("cdsMotAuto"))->events().onNewRecord = [](ClientDataSet &d) {
        d.field(QStringLiteral("TB_TIPO")).setAsInteger(-1);
    };

    // Savings and loans share their rules, apart from TB_VAL_RAN, which is set for savings alone.
    // The lambda copies ahorro, because the loop variable is gone by the time a record is
    // inserted.
    for (const bool ahorro : {true, false}) {
        VelaClientDataSet &tipo =
            *dataSet(ahorro ? QStringLiteral("cdsTAhorro") : QStringLiteral("cdsTPresta"));
        tipo.events().onNewRecord = [ahorro](ClientDataSet &d) {
            d.field(QStringLiteral("TB_LIQUIDA")).setAsInteger(1);
            d.field(QStringLiteral("TB_ACTIVO")).setAsString(QStringLiteral("S"));
            if (ahorro) {
                d.field(QStringLiteral("TB_VAL_RAN")).setAsString(QStringLiteral("N"));
            }
        };
        tipo.events().beforePost = [](ClientDataSet &d) {
            if (tablasCodigoVacio(d)) {
                throw DataSetError(QString::fromUtf8("Código No Puede Quedar Vacío"));
            }
            const Field &concepto = d.field(QStringLiteral("TB_CONCEPT"));
            const Field &relativo = d.field(QStringLiteral("TB_RELATIV"));
            if (concepto.asInteger() == 0) {
                throw DataSetError(QString::fromUtf8("El Concepto de Deducción No Puede Quedar Vacío"));
            }
            // The relative concept may be left empty, but it cannot repeat the deduction: 51 with
            // 51 is refused, 51 with 52 or with nothing passes.
            if (!concepto.asString().isEmpty() && !relativo.asString().isEmpty() &&
                concepto.asInteger() == relativo.asInteger()) {
                throw DataSetError(
                    QString::fromUtf8("Los Conceptos Deducción y Relativo No Pueden Ser Los Mismos"));
            }
        };
    }

    for (int nivel = 1; nivel <= 12; ++nivel) {
        VelaClientDataSet &n = *dataSet(QStringLiteral("cdsNivel%1").arg(nivel));
        n.alCrearCampos = [](VelaClientDataSet &d) {
            if (Field *codigo = d.findField(QStringLiteral("TB_CODIGO"))) {
                // Attached to the field, so a space is refused when the code is assigned and not
                // later at the post. The test covers any position, including leading and trailing
                // spaces.
                codigo->events().onValidate = [](Field &f) {
                    if (f.asString().contains(u' ')) {
                        throw DataSetError(QStringLiteral("Código No Puede Contener Espacios"));
                    }
                };
            }
        };
        n.events().onNewRecord = [](ClientDataSet &d) {
            d.field(QStringLiteral("TB_ACTIVO")).setAsString(QStringLiteral("S"));
        };
    }
    // Accepts the rows whose TB_NIVEL0 is blank, and all rows when the field is not in the data.
    dataSet(QStringLiteral("cdsNivel1"))->events().onFilterRecord = [](ClientDataSet &d) {
        const Field *nivel0 = d.findField(QStringLiteral("TB_NIVEL0"));
        return nivel0 == nullptr || nivel0->asString().trimmed().isEmpty();
    };
    for (const char *nombre :
         {"cdsBancos", "cdsTipoContratoSat", "cdsTipoJornadaSat", "cdsRiesgosPuestoSat"}) {
        dataSet(QString::fromLatin1(nombre))->events().onNewRecord = [](ClientDataSet &d) {
            d.field(QStringLiteral("TB_ACTIVO")).setAsString(QStringLiteral("S"));
        };
    }

    VelaClientDataSet &mun = *dataSet(QStringLiteral("cdsMunicipios"));
    mun.alCrearCampos = [this](VelaClientDataSet &d) {
        VelaLookupDataSet &estado = *lookup(QStringLiteral("cdsEstado"));
        // The states are connected first because the lookup field created below takes its text
        // from them.
        estado.conectar();
        if (d.findField(QStringLiteral("TB_ENTIDAD")) != nullptr) {
            d.createLookup(estado, QStringLiteral("ENTIDAD_TXT"), QStringLiteral("TB_ENTIDAD"),
                           QStringLiteral("TB_CODIGO"), QStringLiteral("TB_ELEMENT"));
        }
    };
    // Replaces the standard check, so the null test on the first field is repeated before the test
    // on the state.
    mun.events().beforePost = [](ClientDataSet &d) {
        if (d.fieldCount() > 0 && d.fieldAt(0).isNull()) {
            throw DataSetError(QString::fromUtf8("Código No Puede Quedar Vacío"));
        }
        if (d.field(QStringLiteral("TB_ENTIDAD")).asString().trimmed().isEmpty()) {
            throw DataSetError(QString::fromUtf8("Estado No puede Quedar Vacío"));
        }
    };

    VelaClientDataSet &comp = *dataSet(QStringLiteral("cdsTNacComp"));
    comp.alCrearCampos = [](VelaClientDataSet &d) { d.maskFecha(QStringLiteral("TN_FEC_APR")); };
    comp.events().beforePost = [](ClientDataSet &d) {
        // Runs before the code check, and only fills blank memos; it refuses nothing.
        for (const char *c : {"TN_PROPOSI", "TN_ACT_NIV", "TN_PERFIL", "TN_CR_EVA", "TN_AC_COMP"}) {
            validaMemoField(d, QString::fromLatin1(c));
        }
        if (d.fieldCount() > 0 && d.fieldAt(0).isNull()) {
            throw DataSetError(QString::fromUtf8("Código No Puede Quedar Vacío"));
        }
    };

    VelaClientDataSet &uma = *dataSet(QStringLiteral("cdsUma"));
    // This table has its own server call, so the standard loader is replaced, including its index
    // and unique key settings.
    uma.alAdquirirDatos = [this](VelaClientDataSet &d) {
        m_lookupMotivoTool = false;
        d.setData(servidorTablas().getUMA(m_contexto.empresa()).toByteArray());
    };
    uma.alCrearCampos = [](VelaClientDataSet &d) {
        d.maskPesos(QStringLiteral("UM_VALOR"));
        d.maskPesos(QStringLiteral("UM_FDESC"));
        d.maskFecha(QStringLiteral("UM_FEC_INI"));
        // The calculated fields are created before their masks are set, since the masks find them
        // by name.
        d.createCalculated(QStringLiteral("UM_VALOR_MENSUAL"), FieldType::Float, 0);
        d.createCalculated(QStringLiteral("UM_VALOR_ANUAL"), FieldType::Float, 0);
        d.maskPesos(QStringLiteral("UM_VALOR_MENSUAL"));
        d.maskPesos(QStringLiteral("UM_VALOR_ANUAL"));
    };
    uma.events().onCalcFields = [](ClientDataSet &d) {
        const Field &diario = d.field(QStringLiteral("UM_VALOR"));
        // A null or negative daily value leaves both results unset; beforePost is what refuses the
        // negative one.
        if (!diario.isNull() && diario.asFloat() >= 0) {
            // The yearly amount starts from the rounded monthly one. For 113.14 a day, 3439.456
            // rounds to 3439.46 and times 12 gives 41273.52; without the first rounding it would
            // be 41273.47.
            const double mensual = tablasRedondeaUma(diario.asFloat() * 30.4);
            d.field(QStringLiteral("UM_VALOR_MENSUAL")).setAsFloat(mensual);
            d.field(QStringLiteral("UM_VALOR_ANUAL")).setAsFloat(tablasRedondeaUma(mensual * 12));
        }
    };
    uma.events().onNewRecord = [hoy](ClientDataSet &d) {
        d.field(QStringLiteral("UM_FEC_INI")).setAsDateTime(hoy());
    };
    uma.events().beforePost = [](ClientDataSet &d) {
        if (d.field(QStringLiteral("UM_VALOR")).asFloat() < 0) {
            throw DataSetError(QStringLiteral("El valor diario debe ser mayor o igual a cero"));
        }
    };
    uma.alEnviarDatos = [this](VelaClientDataSet &d) {
        grabaTabla(d, 63);
        // Reads the table again after each send, also when grabaTabla found nothing to save.
        d.refrescar();
    };

    // The priorities are sent whole by grabaPrioridad, never row by row.
    VelaClientDataSet &prioridad = *dataSet(QStringLiteral("cdsPrioridAhorroPresta"));
    prioridad.alAdquirirDatos = [this](VelaClientDataSet &) { cargaPrioridades(); };
    // Cleared because grabaPrioridad posts one row per item: with the standard afterPost in place,
    // each of those posts would start a send of its own.
    prioridad.alEnviarDatos = nullptr;
    prioridad.alModificar = nullptr;
    prioridad.events().beforePost = nullptr;
    prioridad.events().afterPost = nullptr;
    prioridad.events().afterDelete = nullptr;

    // A national catalogue the users only read.
    VelaLookupDataSet &regimen = *lookup(QStringLiteral("cdsRegimenContrataTrabajador"));
    regimen.alEnviarDatos = nullptr;
    regimen.alModificar = nullptr;
    regimen.events().afterPost = nullptr;
    regimen.events().afterDelete = nullptr;
    regimen.onGetRights = nullptr;
}

// Maps two separate ranges of entity numbers to the extra tables: 19 to 22 give cdsExtra1 to
// cdsExtra4, and 223 to 232 give cdsExtra5 to cdsExtra14. Other numbers give nullptr.
VelaLookupDataSet *DmTablas::getEntidadAdicional(int tipoEntidad) const
{
    if (tipoEntidad >= 19 && tipoEntidad <= 22) {
        return lookup(QStringLiteral("cdsExtra%1").arg(tipoEntidad - 18));
    }
    if (tipoEntidad >= 223 && tipoEntidad <= 232) {
        return lookup(QStringLiteral("cdsExtra%1").arg(tipoEntidad - 218));
    }
    return nullptr;
}

VelaLookupDataSet *DmTablas::getEntidadAdicionalConnect(int tipoEntidad) const
{
    VelaLookupDataSet *ds = getEntidadAdicional(tipoEntidad);
    if (ds != nullptr) {
        ds->conectar();
    }
    return ds;
}

// Puts the configured captions over those of the descriptors. Levels 10 to 12 are not renamed
// here, and without the hooks nothing changes.
void DmTablas::setLookupNames()
{
    if (m_contexto.nombreNivel) {
        for (int nivel = 1; nivel <= 9; ++nivel) {
            lookup(QStringLiteral("cdsNivel%1").arg(nivel))->setLookupName(m_contexto.nombreNivel(nivel));
        }
    }
    if (m_contexto.setLookupNamesAdicionales) {
        m_contexto.setLookupNamesAdicionales(
            [this](int tipoEntidad) { return getEntidadAdicional(tipoEntidad); });
    }
}

// Opens the states if needed and moves their cursor to the row found. A blank or unknown state
// gives an empty text.
QString DmTablas::getEstadoCURP(const QString &estado)
{
    if (estado.trimmed().isEmpty()) {
        return {};
    }
    VelaClientDataSet &ds = *dataSet(QStringLiteral("cdsEstado"));
    ds.conectar();
    return ds.locate(QStringLiteral("TB_CODIGO"), estado) ? ds.field(QStringLiteral("TB_CURP")).asString()
                                                          : QString();
}

QString DmTablas::getCodigoEstudio(int estudios)
{
    VelaClientDataSet &ds = *dataSet(QStringLiteral("cdsEstudios"));
    // Does not connect the table: if nobody has opened it yet, the answer is empty, the same as
    // for a type that is not found.
    if (!ds.isActive()) {
        return {};
    }
    return ds.locate(QStringLiteral("TB_TIPO"), estudios) ? ds.field(QStringLiteral("TB_CODIGO")).asString()
                                                          : QString();
}

// Gives 0 for an unknown type, which cannot be told apart from a type whose concept is empty.
int DmTablas::getConcepto(const QString &tipo, bool presta, bool deduccion)
{
    VelaClientDataSet &ds = *dataSet(presta ? QStringLiteral("cdsTPresta") : QStringLiteral("cdsTAhorro"));
    ds.conectar();
    if (!ds.locate(QStringLiteral("TB_CODIGO"), tipo)) {
        return 0;
    }
    return ds.field(deduccion ? QStringLiteral("TB_CONCEPT") : QStringLiteral("TB_RELATIV")).asInteger();
}

// A setting that is absent, not a number or outside 1 to 9 counts as undefined. The caller chooses
// whether that throws or gives nullptr.
VelaLookupDataSet *DmTablas::getDataSetTransferencia(bool levantaException) const
{
    const int nivel = m_contexto.global ? m_contexto.global(kGlobalNivelCosteo).toInt() : 0;
    if (nivel >= 1 && nivel <= 9) {
        return lookup(QStringLiteral("cdsNivel%1").arg(nivel));
    }
    if (levantaException) {
        throw Error(QStringLiteral("El Nivel de Organigrama para Costeo no ha sido definido."));
    }
    return nullptr;
}

// Loads the kardex types of another company into a separate set, leaving the data of the open
// company alone. The set is a single member, so each call replaces the rows that an earlier
// returned reference showed.
VelaLookupDataSet &DmTablas::cdsMovKardexCambiaEmpresa(const OleVariant &empresa)
{
    const VelaLookupDataSet &propio = *lookup(QStringLiteral("cdsMovKardex"));
    VelaLookupDataSet &otra = m_movKardexOtraEmpresa;
    // An empty name marks the first call; the lookup settings are copied once and kept for later
    // calls.
    if (otra.name().isEmpty()) {
        otra.setName(QStringLiteral("cdsMovKardexOtraEmpresa"));
        otra.setOwnerName(QStringLiteral("dmTablas"));
        otra.setLookupName(propio.lookupName());
        otra.setLookupKeyField(propio.lookupKeyField());
        otra.setLookupDescriptionField(propio.lookupDescriptionField());
        otra.setLookupActivoField(propio.lookupActivoField());
        otra.setLookupConfidenField(propio.lookupConfidenField());
    }
    otra.close();
    // The number is asked of the company's own set, because this one is not in m_numeros and would
    // give 0.
    otra.setData(servidorTablas().getTabla(empresa, numeroTabla(propio)).toByteArray());
    otra.setIndexFieldNames(QStringLiteral("TB_CODIGO"));
    return otra;
}

// The message is written only when the result is false; otherwise the caller's text is left as it
// was.
bool DmTablas::hayDataSetTransferencia(QString &mensaje) const
{
    if (getDataSetTransferencia(false) != nullptr) {
        return true;
    }
    mensaje = QStringLiteral("El Nivel de Organigrama para Costeo no ha sido definido.");
    return false;
}

VelaLookupDataSet *DmTablas::cdsSupervisores() const
{
    const int nivel = m_contexto.global ? m_contexto.global(kGlobalNivelSupervisores).toInt() : 0;
    return nivel >= 1 && nivel <= 9 ? lookup(QStringLiteral("cdsNivel%1").arg(nivel)) : nullptr;
}

// Turns a blank memo into a single space when an existing row is edited. New rows and missing
// fields are left alone.
void DmTablas::validaMemoField(ClientDataSet &dataSet, const QString &campo)
{
    if (dataSet.state() == DataSetState::Edit) {
        if (Field *f = dataSet.findField(campo); f != nullptr && f->asString().trimmed().isEmpty()) {
            f->setAsString(QStringLiteral(" "));
        }
    }
}

void DmTablas::mensajeErrorValidacionSalario()
{
    if (!m_cambioSalarioMinimo) {
        return;
    }
    if (m_contexto.muestraRevisarSua) {
        m_contexto.muestraRevisarSua();
    }
}

void DmTablas::notifyDataChange(const std::vector<int> &entidades)
{
    for (const int e : entidades) {
        if (e == 84) {
            // No supervisor level may be configured, and then there is nothing to mark. The return
            // below ends the search, so a repeated 84 has no further effect.
            if (VelaLookupDataSet *super = cdsSupervisores()) {
                super->setDataChange();
            }
            return;
        }
    }
}

void DmTablas::cargaPrioridades()
{
    VelaClientDataSet &ds = *dataSet(QStringLiteral("cdsPrioridAhorroPresta"));
    ds.setData(servidorTablas().getPrioridadDescuento(m_contexto.empresa()).toByteArray());
}

// Replaces the whole priority list with the given items and returns true when the server counts no
// errors. The list must be complete, as the old rows are dropped from the set first.
bool DmTablas::grabaPrioridad(const QStringList &lista)
{
    VelaClientDataSet &ds = *dataSet(QStringLiteral("cdsPrioridAhorroPresta"));
    if (!ds.isActive()) {
        cargaPrioridades();
    }
    ds.emptyDataSet();
    // Forgets the removal of the old rows, so the delta sent below holds just the rows appended in
    // the loop.
    ds.mergeChangeLog();
    int prioridad = 1;
    // Goes from the last item to the first while the priority counts up: of three items, the
    // bottom one gets 1 and the top one gets 3.
    for (qsizetype i = lista.size() - 1; i >= 0; --i) {
        const QString &item = lista[i];
        // "(A) F = Fondo de ahorro": the class inside the parentheses, then the code.
        const qsizetype cierre = item.indexOf(QStringLiteral(") "));
        // In the example ") " starts at position 2, so the code is the one character at position
        // 4, "F", and the class at position 1 is "A". Without ") " the code is empty.
        const QString codigo = cierre >= 0 ? item.mid(cierre + 2, 1) : QString();
        ds.append();
        ds.field(QStringLiteral("TB_CODIGO")).setAsString(codigo);
        ds.field(QStringLiteral("TB_CLASE")).setAsString(item.mid(1, 1));
        ds.field(QStringLiteral("TB_PRIORID")).setAsInteger(prioridad++);
        ds.post();
    }
    int errores = 0;
    const OleVariant resultado =
        servidorTablas().grabaPrioridadDescuento(m_contexto.empresa(), ds.deltaNull(), errores);
    ds.reconciliar(resultado);
    return errores == 0;
}

// Lists as "code=description" the rows whose TB_ALTA is above zero; null counts as zero. The
// cursor is put back afterwards, so a screen that shows the table does not lose its place.
QStringList DmTablas::llenaListaAlta(const QString &nombre)
{
    QStringList lista;
    VelaClientDataSet &ds = *dataSet(nombre);
    ds.conectar();
    ds.disableControls();
    const RecordId marca = ds.bookmark();
    for (ds.first(); !ds.eof(); ds.next()) {
        if (ds.field(QStringLiteral("TB_ALTA")).asInteger() > 0) {
            lista.append(ds.field(QStringLiteral("TB_CODIGO")).asString() + u'=' +
                         ds.field(QStringLiteral("TB_ELEMENT")).asString());
        }
    }
    // The bookmark is tested first because there may be no row to go back to, as in an empty
    // table.
    if (ds.bookmarkValid(marca)) {
        ds.gotoBookmark(marca);
    }
    ds.enableControls();
    return lista;
}

QStringList DmTablas::llenarListaAhorros()
{
    return llenaListaAlta(QStringLiteral("cdsTAhorro"));
}

QStringList DmTablas::llenarListaPrestamos()
{
    return llenaListaAlta(QStringLiteral("cdsTPresta"));
}

} // namespace cardo
