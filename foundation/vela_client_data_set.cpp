/*
 * Carries a table through fetching, caching, editing, sending and reconciling, and sets up how its
 * fields are shown. conectar() chooses between the cache file and refrescar(); refrescar() and
 * enviar() both end by writing the cache file, so that it follows the data in memory. Handlers
 * assigned by the data module take the place of the default steps of sending, appending and
 * deleting. The calls are tied together by the stale flag, the sending flag that keeps it from
 * being set, and the key of the last refused row, which reconciliaError() stores and
 * posicionaError() looks for.
 */
#include "foundation/vela_client_data_set.h"

#include "foundation/atomic_file.h"
#include "foundation/data_packet.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/date_format.h"
#include "foundation/edit_mask.h"
#include "foundation/error.h"
#include "foundation/vela_data_set_tools.h"
#include "foundation/vela_lookup_data_set.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace cardo {

namespace {

const QString &vcdsOwnerSistema()
{
    static const QString name = QStringLiteral("dmSistema");
    return name;
}

// The display text of a grid row of an empty data set is empty, whatever the field holds; a row
// being inserted into an empty data set is a row.
bool vcdsSinRegistro(const ClientDataSet &dataSet)
{
    return !dataSet.isEditing() && dataSet.isEmpty();
}

// Clears the sending flag however the handler ends.
class VcdsEnviandoGuard final
{
public:
    explicit VcdsEnviandoGuard(bool &flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~VcdsEnviandoGuard() { m_flag = false; }
    VcdsEnviandoGuard(const VcdsEnviandoGuard &) = delete;
    VcdsEnviandoGuard &operator=(const VcdsEnviandoGuard &) = delete;

private:
    bool &m_flag;
};

// Cache files hold what the server sent, formulas and biometric identifiers among it: each is
// readable by the user alone, and none is read from or written to a folder that another user owns
// or may write into, where a planted file would be taken for the server's data.
constexpr QFileDevice::Permissions kVcdsPermisosCache = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// A path that is not an existing folder counts as not foreign, so the callers go on. For a folder
// of the user, mode 0755 passes, while 0775 is refused because the group may write.
bool vcdsCarpetaAjena(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.isDir()) {
        return false;
    }
    return info.ownerId() != uint(::geteuid()) ||
           (info.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther));
}

} // namespace

VelaClientDataSet::VelaClientDataSet()
{
    // The handler is looked up when the event is raised, not now, so the data module may assign
    // alCrearCampos after construction, as long as that is before the fields are made.
    events().onCreateFields = [this](ClientDataSet &) {
        if (alCrearCampos) {
            alCrearCampos(*this);
        }
    };
}

VelaClientDataSet::~VelaClientDataSet() = default;

VelaDataSetGlobals &VelaClientDataSet::globales()
{
    static VelaDataSetGlobals globals;
    return globals;
}

void VelaClientDataSet::limpiaGlobales()
{
    globales() = VelaDataSetGlobals();
}

// ---- life cycle ------------------------------------------------------------------------------

const QString &VelaClientDataSet::carpetaCacheDe() const
{
    return m_ownerName == vcdsOwnerSistema() ? globales().carpetaCacheSistema : globales().carpetaCache;
}

QString VelaClientDataSet::archivoCache() const
{
    const QString &folder = carpetaCacheDe();
    // A folder of blanks counts as none, and so does a data set without a name, which would have
    // no file name of its own. A data set named "tabla" gets "tabla.cds", so two data sets of the
    // same name in one folder share a file.
    if (folder.trimmed().isEmpty() || name().isEmpty()) {
        return QString();
    }
    return safeChildPath(folder, name() + QStringLiteral(".cds"));
}

bool VelaClientDataSet::cacheAplica() const
{
    const VelaDataSetGlobals &g = globales();
    // Both the global switch and the data set's own must be on. Data sets of dmSistema need
    // cacheSistemaActivo as well, so turning cacheActivo off stops the system cache too.
    if (!g.cacheActivo || !m_usaCache) {
        return false;
    }
    return m_ownerName != vcdsOwnerSistema() || g.cacheSistemaActivo;
}

void VelaClientDataSet::conectar()
{
    if (isActive() && !hayQueRefrescar()) {
        return;
    }
    if (!cacheAplica()) {
        refrescar();
        return;
    }
    const QString path = archivoCache();
    // With a foreign folder the data is still fetched, and then grabaCache() raises its Error at
    // the end of refrescar(). Callers of conectar() must therefore expect an exception although
    // the fetch succeeded.
    if (path.isEmpty() || !QFileInfo(path).isFile() || vcdsCarpetaAjena(carpetaCacheDe())) {
        refrescar();
        return;
    }
    // A cache file that cannot be read or is not a whole packet is no cache: the data is fetched
    // and the file written again, instead of failing on every connect.
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly)) {
        bytes = file.readAll();
    }
    // Covers a failed open, a read that broke off part way and a file of zero length.
    if (file.error() != QFileDevice::NoError || bytes.isEmpty()) {
        refrescar();
        return;
    }
    // setData decodes the whole packet before it touches the data set, so a damaged file leaves
    // the data set as it was; the bytes are decoded once.
    try {
        setData(bytes);
    } catch (const DataSetError &) {
        refrescar();
        return;
    }
    // Without this a stale data set would load the file again on every later conectar().
    resetDataChange();
}

void VelaClientDataSet::refrescar()
{
    if (alAdquirirDatos) {
        // The scope ends before grabaCache(), so the controls are enabled again before the file is
        // written, and also when the handler throws. In that case the stale flag is not cleared,
        // and a data set that was stale still is.
        const ControlsDisabled disabled(*this);
        alAdquirirDatos(*this);
        resetDataChange();
    }
    grabaCache();
}

void VelaClientDataSet::enviar()
{
    if (alEnviarDatos) {
        // The flag must be up for the whole handler, because setDataChange() consults it. The
        // guard's scope closes before the cache file is written.
        const VcdsEnviandoGuard sending(m_enviando);
        alEnviarDatos(*this);
    } else {
        postData();
    }
    grabaCache();
}

void VelaClientDataSet::grabaCache()
{
    // A closed data set has nothing to keep, so a fetch that did not open it leaves any existing
    // file as it was.
    if (!isActive() || !cacheAplica()) {
        return;
    }
    const QString path = archivoCache();
    if (path.isEmpty()) {
        return;
    }
    if (vcdsCarpetaAjena(carpetaCacheDe())) {
        throw Error(
            QString::fromUtf8("La carpeta de tablas temporales «%1» es de otro usuario o otros usuarios "
                              "pueden escribir en ella; no se guardan datos ahí.")
                .arg(carpetaCacheDe()));
    }
    writeFileAtomically(path, data(), kVcdsPermisosCache);
}

void VelaClientDataSet::agregar()
{
    if (alAgregar) {
        alAgregar(*this);
        return;
    }
    // The blank row is there before alModificar runs, so one edit handler serves new and existing
    // rows alike. An assigned alAgregar replaces both steps and has to call modificar() itself if
    // it wants the same.
    append();
    modificar();
}

void VelaClientDataSet::modificar()
{
    if (alModificar) {
        alModificar(*this);
    }
}

void VelaClientDataSet::borrar()
{
    if (alBorrar) {
        alBorrar(*this);
        return;
    }
    if (dsDialogoAtencion(QString::fromUtf8("¿ Desea Borrar Este Registro ?"))) {
        deleteRecord();
    }
}

void VelaClientDataSet::setDataChange()
{
    // A notice that arrives during the send is dropped, not postponed: nothing marks the data
    // stale once the send ends.
    if (!m_enviando) {
        m_dataChange = true;
    }
}

void VelaClientDataSet::postData()
{
    if (isEditing()) {
        post();
    }
}

OleVariant VelaClientDataSet::deltaNull() const
{
    if (changeCount() < 1) {
        return OleVariant::null();
    }
    return OleVariant::fromByteArray(delta());
}

bool VelaClientDataSet::cambiaAlgo(const QStringList &sinContar) const
{
    if (changeCount() < 1) {
        return false;
    }
    // Works on the decoded delta, since the change count alone also includes edits that left every
    // value as it was. An added or deleted row settles the answer at once, whatever its fields
    // hold. In a modified row a field counts when its value changed and its name is not in
    // sinContar, compared without regard to case: with "us_codigo" in the list, a row where only
    // US_CODIGO changed gives false.
    const PacketContent cambios = DataPacket::decode(delta());
    for (ColumnStore::Slot slot = 0; slot < cambios.rows.slotCount(); ++slot) {
        if (cambios.status[slot] == DeltaStatus::Inserted || cambios.status[slot] == DeltaStatus::Deleted) {
            return true;
        }
        if (cambios.status[slot] != DeltaStatus::Modified) {
            continue;
        }
        for (int f = 0; f < int(cambios.fields.size()); ++f) {
            if (!cambios.isUnchanged(slot, f) &&
                !sinContar.contains(cambios.fields[std::size_t(f)].name, Qt::CaseInsensitive)) {
                return true;
            }
        }
    }
    return false;
}

// ---- reconcile -------------------------------------------------------------------------------

bool VelaClientDataSet::reconciliar(const OleVariant &applyResults)
{
    // Both forms of "nothing refused" become an empty byte array, which the other overload takes
    // as the order to merge.
    if (applyResults.isNull() || applyResults.isEmpty()) {
        return reconciliar(QByteArray());
    }
    return reconciliar(applyResults.toByteArray());
}

bool VelaClientDataSet::reconciliar(const QByteArray &applyResults)
{
    bool ok = false;
    if (applyResults.isEmpty()) {
        mergeChangeLog();
        ok = true;
    } else {
        ok = reconcile(applyResults);
    }
    // Written only once the merge or reconcile has returned; an exception from either keeps the
    // result of the previous call.
    m_huboErrores = !ok;
    return ok;
}

std::vector<Field *> VelaClientDataSet::camposLlave(ClientDataSet &dataSet, const QString &campos) const
{
    // Keeps the order of the list, which the comparison of keys by position relies on. Blank
    // pieces are skipped, so "CLAVE; FOLIO;" gives two fields.
    std::vector<Field *> list;
    for (const QString &item : campos.split(QLatin1Char(';'))) {
        const QString fieldName = item.trimmed();
        if (!fieldName.isEmpty()) {
            list.push_back(&dataSet.field(fieldName));
        }
    }
    return list;
}

OleVariant VelaClientDataSet::valorLlave(const Field &field)
{
    const FieldType type = field.dataType();
    // Comes before the null test, so a date key is compared as text even when it is null. The time
    // of day is lost: two date-times on the same day are equal as keys.
    if (type == FieldType::Date || type == FieldType::DateTime || type == FieldType::TimeStamp) {
        return OleVariant(formatDateTime(QStringLiteral("dd/mm/yyyy"), field.asDateTime()));
    }
    if (field.isNull()) {
        return OleVariant::null();
    }
    switch (type) {
    // Handled ahead of the general integer test below, so that a 64-bit key is read with
    // asLargeInt() and not asInteger().
    case FieldType::LargeInt:
        return OleVariant(field.asLargeInt());
    case FieldType::Float:
    case FieldType::FMTBcd:
        return OleVariant(field.asFloat());
    case FieldType::Currency:
    case FieldType::BCD:
        return OleVariant(field.asCurrency());
    case FieldType::Boolean:
        return OleVariant(field.asBoolean());
    case FieldType::Time:
        return OleVariant(field.asDateTime());
    default:
        break;
    }
    if (field.isIntegerField()) {
        return OleVariant(field.asInteger());
    }
    // Only binary blobs are compared as bytes; text blobs go on to the string case.
    if (field.isBlobField() && !field.isTextField()) {
        return OleVariant::fromByteArray(field.asBytes());
    }
    return OleVariant(field.asString());
}

ReconcileAction VelaClientDataSet::reconciliaError(ClientDataSet &row, UpdateKind updateKind,
                                                   const ReconcileError & /*error*/,
                                                   const QString &camposLlave, const QString &errorMsg)
{
    dsMensajeError(errorMsg);
    const ReconcileAction action =
        updateKind == UpdateKind::Delete ? ReconcileAction::Cancel : ReconcileAction::Abort;
    // Each call replaces the key kept by the one before, so only the last refused row can be found
    // again.
    m_camposLlaveError = camposLlave;
    const std::vector<Field *> fields = this->camposLlave(row, camposLlave);
    std::vector<OleVariant> values;
    values.reserve(fields.size());
    for (const Field *f : fields) {
        values.push_back(valorLlave(*f));
    }
    // Values are kept, not field pointers: the fields belong to row, while posicionaError()
    // resolves the names again on this data set.
    m_llaveError = std::move(values);
    return action;
}

bool VelaClientDataSet::posicionaError()
{
    // The names are resolved before the test for an open data set, so an unknown key name raises
    // even when it is closed.
    const std::vector<Field *> fields = camposLlave(*this, m_camposLlaveError);
    if (!isActive()) {
        return false;
    }
    // Searching backwards makes the last of several equal keys the one found. Stepping before the
    // first row sets bof() and ends the loop.
    last();
    while (!bof()) {
        // Meant for use after reconciliaError() has stored a key: with no key stored both sizes
        // are 0 and the last row matches at once.
        bool same = fields.size() == m_llaveError.size();
        for (std::size_t i = 0; same && i < fields.size(); ++i) {
            // Both sides come from valorLlave(), so a change in how it converts a type affects the
            // stored and the searched key alike.
            same = m_llaveError[i] == valorLlave(*fields[i]);
        }
        if (same) {
            return true;
        }
        prior();
    }
    return false;
}

// ---- temporary tables ------------------------------------------------------------------------

void VelaClientDataSet::init()
{
    initTempDataset(*this);
}

void VelaClientDataSet::addStringField(const QString &nombre, int size)
{
    addFieldDef({nombre, FieldType::String, size});
}

void VelaClientDataSet::addFloatField(const QString &nombre)
{
    // Of the field kinds added here only String and Blob carry a size; the others pass 0.
    addFieldDef({nombre, FieldType::Float, 0});
}

void VelaClientDataSet::addBlobField(const QString &nombre, int size)
{
    addFieldDef({nombre, FieldType::Blob, size});
}

void VelaClientDataSet::addBooleanField(const QString &nombre)
{
    addFieldDef({nombre, FieldType::Boolean, 0});
}

void VelaClientDataSet::addDateField(const QString &nombre)
{
    addFieldDef({nombre, FieldType::Date, 0});
}

void VelaClientDataSet::addDateTimeField(const QString &nombre)
{
    addFieldDef({nombre, FieldType::DateTime, 0});
}

void VelaClientDataSet::addIntegerField(const QString &nombre)
{
    addFieldDef({nombre, FieldType::Integer, 0});
}

void VelaClientDataSet::createTempDataset()
{
    createDataSet();
}

// ---- field set-up ----------------------------------------------------------------------------

void VelaClientDataSet::listaFija(const QString &campo, ListasFijas lista)
{
    Field *f = findField(campo);
    if (f == nullptr) {
        return;
    }
    // The display handler captures nothing and reads the list number back from the tag, so using
    // the tag of such a field for anything else would change the texts shown.
    f->setTag(int(lista));
    f->setAlignment(FieldAlignment::Left);
    f->events().onGetText = [](const Field &field, bool displayText) {
        // Editing works on the code itself; only the display shows the list's text.
        if (!displayText) {
            return field.asString();
        }
        if (vcdsSinRegistro(field.dataSet())) {
            return QString();
        }
        return obtieneElemento(ListasFijas(field.tag()), field.asInteger());
    };
}

void VelaClientDataSet::maskFecha(const QString &campo)
{
    Field *f = findField(campo);
    if (f == nullptr || !f->isDateTimeField()) {
        return;
    }
    f->setAlignment(FieldAlignment::Left);
    f->events().onGetText = [](const Field &field, bool displayText) {
        if (!displayText || vcdsSinRegistro(field.dataSet())) {
            return QString();
        }
        const DateTime value = field.asDateTime();
        // A day count of 0 or less means no date, so a value holding just a time of day shows
        // nothing either.
        if (value.days() <= 0) {
            return QString();
        }
        return dateToStr(value);
    };
}

void VelaClientDataSet::maskTime(const QString &campo)
{
    Field *f = findField(campo);
    if (f == nullptr || !f->isTextField()) {
        return;
    }
    f->setAlignment(FieldAlignment::Right);
    // The ending ";0" keeps the colon out of the stored text: the user sees 08:30 while the field
    // holds "0830". The display mask below has to agree with this, as it puts the colon back.
    f->setEditMask(QStringLiteral("!90:00;0"));
    f->events().onGetText = [](const Field &field, bool displayText) {
        if (!displayText) {
            return field.asString();
        }
        if (vcdsSinRegistro(field.dataSet())) {
            return QString();
        }
        return formatMaskText(QStringLiteral("99:99;0"), field.asString());
    };
}

void VelaClientDataSet::maskBool(const QString &campo)
{
    Field *f = findField(campo);
    if (f == nullptr || !f->isTextField()) {
        return;
    }
    f->setAlignment(FieldAlignment::Left);
    f->setEditMask(QStringLiteral("A"));
    f->events().onGetText = [](const Field &field, bool displayText) {
        if (!displayText) {
            return field.asString();
        }
        // The comparison is exact, so a lower-case "s" shows nothing, just like "N".
        if (vcdsSinRegistro(field.dataSet()) || field.asString() != QLatin1String("S")) {
            return QString();
        }
        return QStringLiteral("Si");
    };
}

void VelaClientDataSet::maskNumerico(const QString &campo, const QString &mascara)
{
    Field *f = findField(campo);
    // The numeric mask methods below all pass through this test, which makes them harmless on a
    // missing or non-numeric field.
    if (f != nullptr && f->isNumericField()) {
        f->setDisplayFormat(mascara);
    }
}

void VelaClientDataSet::maskPesos(const QString &campo)
{
    // Two fixed decimals with thousands separators: 1234.5 shows as 1,234.50.
    maskNumerico(campo, QStringLiteral("#,0.00"));
}

void VelaClientDataSet::maskTasa(const QString &campo)
{
    // Up to five decimals, shown only as far as they are needed.
    maskNumerico(campo, QStringLiteral("#,0.##### %"));
}

void VelaClientDataSet::maskTipoCambio(const QString &campo)
{
    maskNumerico(campo, QStringLiteral("#,0.000000"));
}

void VelaClientDataSet::maskFloat(const QString &campo, int decimales)
{
    // A float holds no more digits than this; a larger count only makes a longer pattern.
    constexpr int maxDecimales = 18;
    // Out-of-range counts are clamped: 2 gives "#,0.00", -1 is treated as 0 and 25 as 18.
    const int n = qBound(0, decimales, maxDecimales);
    maskNumerico(campo, QStringLiteral("#,0.%1").arg(QString(n, QLatin1Char('0'))));
}

void VelaClientDataSet::maskHoras(const QString &campo)
{
    // The sections stand for positive, negative and zero values. Zero has a pattern of its own
    // without a required digit, so that it does not show as 0.00.
    maskNumerico(campo, QStringLiteral("#0.00;;#"));
}

void VelaClientDataSet::campoNoCero(const QString &campo, const QString &descripcion)
{
    const Field *f = findField(campo);
    // The test is for exactly zero, so 0.001 passes, and so does a name that matches no field. The
    // focus is requested first because the throw ends the method.
    if (f != nullptr && f->asFloat() == 0.0) {
        f->focusControl();
        throw Error(QString::fromUtf8("¡ Campo ") + descripcion + QString::fromUtf8(" No Puede Ser Cero !"));
    }
}

Field &VelaClientDataSet::createLookup(VelaClientDataSet &fuente, const QString &fieldName,
                                       const QString &keyFields, const QString &lookupKeyFields,
                                       const QString &resultField)
{
    // Checked while the fields are set up, so the error names the source that has to be connected
    // first.
    if (!fuente.isActive()) {
        throw DataSetError(QStringLiteral("Falta Conectar ") + fuente.name());
    }
    return addLookupField(fieldName, fuente, keyFields, lookupKeyFields, resultField);
}

Field &VelaClientDataSet::createSimpleLookup(VelaLookupDataSet &fuente, const QString &fieldName,
                                             const QString &keyFields)
{
    // The key and description names come from the source, so keyFields must list this data set's
    // fields in the order of the source's key.
    return createLookup(fuente, fieldName, keyFields, fuente.lookupKeyField(),
                        fuente.lookupDescriptionField());
}

Field &VelaClientDataSet::createCalculated(const QString &fieldName, FieldType tipo, int ancho)
{
    return addCalculatedField(fieldName, tipo, ancho);
}

} // namespace cardo
