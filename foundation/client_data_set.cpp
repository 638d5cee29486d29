#include "foundation/client_data_set.h"

#include "foundation/data_packet.h"
#include "foundation/data_set_error.h"
#include "foundation/field_name_key.h"
#include "foundation/huge_pages.h"
#include "foundation/silent_abort.h"
#include "foundation/spanish_collation.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cardo {

namespace {

constexpr ColumnStore::Slot kCdsNoSlot = ColumnStore::kNoSlot;

void cdsFire(const DataSetEvents::Notify &handler, ClientDataSet &dataSet)
{
    if (handler) {
        handler(dataSet);
    }
}

// One key of a locate, with its value already in the field's storage.
struct CdsLocateKey
{
    int column;
    StorageKind kind;
    bool isNull;
    std::int64_t integer = 0;
    double real = 0;
    bool boolean = false;
    std::string bytes; // the value's UTF-8 or blob bytes
    QString folded;    // for a case-insensitive text
    bool asciiFolded = false;
    bool partial = false;
    bool caseInsensitive = false;

    static bool isAscii(std::string_view b)
    {
        for (char ch : b) {
            if (static_cast<unsigned char>(ch) >= 0x80) {
                return false;
            }
        }
        return true;
    }

    static char lowerAscii(char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch; }

    bool textMatches(std::string_view cell) const
    {
        if (!caseInsensitive) {
            // string_view's own comparisons: an empty cell may have no data pointer at all.
            return partial ? cell.starts_with(bytes) : cell == bytes;
        }
        if (asciiFolded && isAscii(cell)) {
            if (partial ? cell.size() < bytes.size() : cell.size() != bytes.size()) {
                return false;
            }
            for (std::size_t i = 0; i < bytes.size(); ++i) {
                if (lowerAscii(cell[i]) != bytes[i]) {
                    return false;
                }
            }
            return true;
        }
        const QString text = QString::fromUtf8(cell.data(), qsizetype(cell.size())).toCaseFolded();
        return partial ? text.startsWith(folded) : text == folded;
    }

    bool matches(const ColumnStore &store, ColumnStore::Slot slot) const
    {
        const bool cellNull = store.isNull(column, slot);
        if (cellNull || isNull) {
            return cellNull && isNull;
        }
        switch (kind) {
        case StorageKind::Int32:
            return store.int32At(column, slot) == integer;
        case StorageKind::Int64:
            return store.int64At(column, slot) == integer;
        case StorageKind::Double:
            return store.doubleAt(column, slot) == real;
        case StorageKind::Bool:
            return store.boolAt(column, slot) == boolean;
        case StorageKind::Text:
            return textMatches(store.bytesAt(column, slot));
        case StorageKind::Bytes: {
            return store.bytesAt(column, slot) == bytes;
        }
        }
        return false;
    }
};

// What becomes of one change of nested rows with their change log when a reconcile answers for
// some of them.
enum class CdsNestedFate : std::uint8_t { Merge, Keep, Revert };

// The nested rows of a cell with their change log, rebuilt: each change merged into the rows' data,
// kept pending or reverted, as fate says for its record id; a kept change may take the values of a
// corrected slot (replaced: record id → slot of rows). A data packet when nothing stays pending.
QByteArray cdsNestedRewrite(const PacketContent &logged, const ColumnStore &rows,
                            const std::function<CdsNestedFate(quint64)> &fate,
                            const std::unordered_map<quint64, ColumnStore::Slot> &replaced)
{
    std::vector<ColumnStore::Slot> picked;
    std::vector<DeltaStatus> status;
    std::vector<quint64> ids;
    bool pending = false;
    auto add = [&](std::size_t slot, DeltaStatus st, quint64 id) {
        picked.push_back(ColumnStore::Slot(slot));
        status.push_back(st);
        ids.push_back(id);
        pending = pending || st != DeltaStatus::Unchanged;
    };
    auto changed = [&replaced](std::size_t slot, quint64 id) {
        const auto it = replaced.find(id);
        return it == replaced.end() ? slot : std::size_t(it->second);
    };
    for (std::size_t r = 0; r < logged.status.size(); ++r) {
        const quint64 id = logged.recordIds[r];
        switch (logged.status[r]) {
        case DeltaStatus::Unchanged:
            add(r, DeltaStatus::Unchanged, id);
            break;
        case DeltaStatus::Original:
            switch (fate(id)) {
            case CdsNestedFate::Merge:
                add(r + 1, DeltaStatus::Unchanged, id);
                break;
            case CdsNestedFate::Keep:
                add(r, DeltaStatus::Original, id);
                add(changed(r + 1, id), DeltaStatus::Modified, id);
                break;
            case CdsNestedFate::Revert:
                add(r, DeltaStatus::Unchanged, id);
                break;
            }
            ++r;
            break;
        case DeltaStatus::Modified:
            break; // read with its original
        case DeltaStatus::Inserted:
            switch (fate(id)) {
            case CdsNestedFate::Merge:
                add(r, DeltaStatus::Unchanged, id);
                break;
            case CdsNestedFate::Keep:
                add(changed(r, id), DeltaStatus::Inserted, id);
                break;
            case CdsNestedFate::Revert:
                break;
            }
            break;
        case DeltaStatus::Deleted:
            switch (fate(id)) {
            case CdsNestedFate::Merge:
                break;
            case CdsNestedFate::Keep:
                add(r, DeltaStatus::Deleted, id);
                break;
            case CdsNestedFate::Revert:
                add(r, DeltaStatus::Unchanged, id);
                break;
            }
            break;
        }
    }
    if (pending) {
        return DataPacket::encode(PacketKind::Logged, logged.fields, logged.keyFields, rows, picked, status,
                                  ids);
    }
    std::vector<ColumnStore::Slot> live;
    for (std::size_t i = 0; i < picked.size(); ++i) {
        live.push_back(picked[i]);
    }
    return DataPacket::encode(PacketKind::Data, logged.fields, logged.keyFields, rows, live);
}

} // namespace

ClientDataSet::ClientDataSet()
    : m_rows(std::make_shared<Rows>())
{
    m_rows->cursors.push_back(this);
}

ClientDataSet::~ClientDataSet()
{
    for (ClientDataSet *d : m_details) {
        d->m_master = nullptr;
    }
    if (m_master != nullptr) {
        auto &list = m_master->m_details;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    leaveRows();
}

void ClientDataSet::leaveRows()
{
    auto &cursors = m_rows->cursors;
    cursors.erase(std::remove(cursors.begin(), cursors.end(), this), cursors.end());
}

// ---- fields ----------------------------------------------------------------------------------

void ClientDataSet::addFieldDef(const FieldDef &def)
{
    if (isActive()) {
        throw DataSetError(QStringLiteral("No se puede realizar esta operación en un data set abierto"));
    }
    if (def.name.isEmpty()) {
        throw DataSetError(QStringLiteral("Falta el nombre del campo"));
    }
    if (!storageKindOf(def.type)) {
        throw DataSetError(
            QStringLiteral("El campo '%1' tiene un tipo que el data set no puede guardar").arg(def.name));
    }
    const QString key = foldedFieldName(def.name);
    for (const FieldDef &d : m_defs) {
        if (foldedFieldName(d.name) == key) {
            throw DataSetError(QStringLiteral("El nombre de campo '%1' está repetido").arg(def.name));
        }
    }
    m_defs.push_back(def);
}

void ClientDataSet::clearFieldDefs()
{
    if (isActive()) {
        throw DataSetError(QStringLiteral("No se puede realizar esta operación en un data set abierto"));
    }
    m_defs.clear();
}

void ClientDataSet::buildFields(const std::vector<FieldDef> &defs)
{
    if (conservaCampos(defs)) {
        ++m_generacionCampos;
        return;
    }
    // New data of the same fields keeps how the screens present them (titles, visibility, widths,
    // formats), as a grid's columns outlive a refresh of its rows; the calculated and lookup fields
    // that the creation event makes again take theirs when they are added.
    m_presentacionPrevia.clear();
    for (const auto &f : m_fields) {
        m_presentacionPrevia.insert(f->fieldName(),
                                    {f->def(), f->displayLabel(), f->displayFormat(), f->editMask(),
                                     f->alignment(), f->displayWidth(), f->isVisible()});
    }
    m_fields.clear();
    ++m_generacionCampos;
    m_fieldIndex.clear();
    m_fieldExact.clear();
    m_calcKinds.clear();
    m_calcStore = ColumnStore();
    m_calcValid = false;
    m_defs = defs;
    m_fields.reserve(defs.size());
    for (std::size_t i = 0; i < defs.size(); ++i) {
        m_fields.push_back(std::make_unique<Field>(this, defs[i], FieldKind::Data, int(i), int(i)));
        aplicaPresentacionPrevia(*m_fields.back());
        m_fieldIndex.insert(foldedFieldName(defs[i].name), int(i));
        m_fieldExact.insert(defs[i].name, int(i));
    }
}

bool ClientDataSet::conservaCampos(const std::vector<FieldDef> &defs)
{
    if (defs.empty() || m_fields.size() < defs.size()) {
        return false;
    }
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const Field &f = *m_fields[i];
        if (i >= defs.size()) {
            if (f.m_kind == FieldKind::Data) {
                return false;
            }
            continue;
        }
        const FieldDef &d = defs[i];
        if (f.m_kind != FieldKind::Data || f.m_column != int(i) || f.m_index != int(i) ||
            f.m_def.name != d.name || f.m_def.type != d.type || f.m_def.size != d.size ||
            f.m_def.nestedFields != d.nestedFields) {
            return false;
        }
    }
    // The calculated and lookup fields go, as when the fields are made anew: the creation event
    // adds them again, each with the presentation it had.
    m_presentacionPrevia.clear();
    for (std::size_t i = defs.size(); i < m_fields.size(); ++i) {
        const Field &f = *m_fields[i];
        m_presentacionPrevia.insert(f.fieldName(),
                                    {f.def(), f.displayLabel(), f.displayFormat(), f.editMask(),
                                     f.alignment(), f.displayWidth(), f.isVisible()});
        m_fieldIndex.remove(foldedFieldName(f.fieldName()));
        m_fieldExact.remove(f.fieldName());
    }
    m_fields.resize(defs.size());
    // Each data field as a field made anew from its definition would be, with the presentation
    // that such a field takes from the one it replaces.
    // The name, type, size and nested fields are the definition's already: what is left is set
    // only where it differs, and the handlers and the saved value go only where there are some.
    for (std::size_t i = 0; i < defs.size(); ++i) {
        Field &f = *m_fields[i];
        f.m_def.required = defs[i].required;
        f.m_def.readOnly = defs[i].readOnly;
        f.m_tag = 0;
        FieldEvents &e = f.m_events;
        if (e.onGetText || e.onSetText || e.onValidate || e.onChange) {
            e = FieldEvents();
        }
        if (f.m_saved.columnCount() != 0) {
            f.m_saved = ColumnStore();
        }
        f.m_writeStore = nullptr;
        f.m_writeClaims = false;
    }
    m_calcKinds.clear();
    m_calcStore = ColumnStore();
    m_calcValid = false;
    if (&defs != &m_defs) {
        if (m_defs.size() == defs.size()) {
            for (std::size_t i = 0; i < defs.size(); ++i) {
                if (!(m_defs[i] == defs[i])) {
                    m_defs[i] = defs[i];
                }
            }
        } else {
            m_defs = defs;
        }
    }
    return true;
}

void ClientDataSet::aplicaPresentacionPrevia(Field &f) const
{
    const auto previa = m_presentacionPrevia.constFind(f.fieldName());
    if (previa == m_presentacionPrevia.cend() || previa->def.type != f.dataType() ||
        previa->def.size != f.def().size) {
        return;
    }
    f.setDisplayLabel(previa->label);
    f.setDisplayFormat(previa->format);
    f.setEditMask(previa->mask);
    f.setAlignment(previa->alignment);
    f.setDisplayWidth(previa->width);
    f.setVisible(previa->visible);
}

std::vector<StorageKind> ClientDataSet::storageKinds() const
{
    std::vector<StorageKind> kinds;
    kinds.reserve(m_defs.size());
    for (const FieldDef &d : m_defs) {
        kinds.push_back(*storageKindOf(d.type));
    }
    return kinds;
}

ColumnStore &ClientDataSet::locateProbe()
{
    // Kept between searches while the fields keep their kinds: a search of a lookup allocates
    // nothing for it.
    bool same = m_locateProbe.columnCount() == int(m_defs.size());
    for (std::size_t i = 0; same && i < m_defs.size(); ++i) {
        same = m_locateProbe.kind(int(i)) == *storageKindOf(m_defs[i].type);
    }
    if (!same) {
        m_locateProbe = ColumnStore(storageKinds());
    }
    return m_locateProbe;
}

std::vector<FieldDef> ClientDataSet::dataFieldDefs() const
{
    std::vector<FieldDef> defs;
    defs.reserve(m_fields.size());
    for (const auto &f : m_fields) {
        if (f->fieldKind() == FieldKind::Data) {
            defs.push_back(f->def());
        }
    }
    return defs;
}

Field &ClientDataSet::addCalculatedField(const QString &name, FieldType type, int size)
{
    if (name.isEmpty() || findField(name) != nullptr) {
        throw DataSetError(QStringLiteral("El nombre de campo '%1' está repetido").arg(name));
    }
    const std::optional<StorageKind> kind = storageKindOf(type);
    if (!kind) {
        throw DataSetError(QStringLiteral("Tipo de Campo Calculado Desconocido"));
    }
    const FieldDef def{name, type, size, false, false};
    m_calcKinds.push_back(*kind);
    m_fields.push_back(std::make_unique<Field>(this, def, FieldKind::Calculated, int(m_calcKinds.size()) - 1,
                                               int(m_fields.size())));
    ++m_generacionCampos;
    m_fieldIndex.insert(foldedFieldName(name), int(m_fields.size()) - 1);
    m_fieldExact.insert(name, int(m_fields.size()) - 1);
    m_calcStore = ColumnStore(m_calcKinds);
    m_calcValid = false;
    aplicaPresentacionPrevia(*m_fields.back());
    return *m_fields.back();
}

Field &ClientDataSet::addLookupField(const QString &name, ClientDataSet &source, const QString &keyFields,
                                     const QString &lookupKeyFields, const QString &resultField)
{
    if (name.isEmpty() || findField(name) != nullptr) {
        throw DataSetError(QStringLiteral("El nombre de campo '%1' está repetido").arg(name));
    }
    const Field &result = source.field(resultField);
    if (result.fieldKind() != FieldKind::Data || !storageKindOf(result.dataType())) {
        throw DataSetError(QStringLiteral("Tipo de Campo Lookup Desconocido"));
    }
    (void)fieldList(keyFields);
    (void)source.fieldList(lookupKeyFields);
    const FieldDef def{name, result.dataType(), result.size(), false, true};
    auto field = std::make_unique<Field>(this, def, FieldKind::Lookup, -1, int(m_fields.size()));
    field->m_lookupSource = &source;
    field->m_keyFields = keyFields;
    field->m_lookupKeyFields = lookupKeyFields;
    field->m_lookupResultField = keyFields.trimmed().isEmpty() ? QString() : resultField;
    m_fields.push_back(std::move(field));
    ++m_generacionCampos;
    m_fieldIndex.insert(foldedFieldName(name), int(m_fields.size()) - 1);
    m_fieldExact.insert(name, int(m_fields.size()) - 1);
    aplicaPresentacionPrevia(*m_fields.back());
    return *m_fields.back();
}

QString ClientDataSet::uniqueKeyFields() const
{
    QStringList names;
    for (int k : m_rows->keyFields) {
        names << m_defs[std::size_t(k)].name;
    }
    return names.join(QLatin1Char(';'));
}

void ClientDataSet::setUniqueKeyFields(const QString &fields)
{
    std::vector<int> keys;
    for (Field *f : fieldList(fields)) {
        if (f->fieldKind() != FieldKind::Data) {
            throw DataSetError(
                QStringLiteral("El campo '%1' no puede ser parte de la llave").arg(f->fieldName()));
        }
        keys.push_back(f->storeColumn());
    }
    m_rows->keyFields = std::move(keys);
    m_rows->dropKeyIndex();
}

Field *ClientDataSet::findField(const QString &name) const
{
    // Most lookups spell the name as it was defined; only the others pay for folding the case.
    if (const auto exact = m_fieldExact.constFind(name); exact != m_fieldExact.constEnd()) {
        return m_fields[std::size_t(*exact)].get();
    }
    const auto it = m_fieldIndex.constFind(foldedFieldName(name));
    return it == m_fieldIndex.constEnd() ? nullptr : m_fields[std::size_t(*it)].get();
}

Field &ClientDataSet::field(const QString &name) const
{
    Field *f = findField(name);
    if (f == nullptr) {
        throw DataSetError(QStringLiteral("Campo '%1' no encontrado").arg(name));
    }
    return *f;
}

// ---- opening and data ------------------------------------------------------------------------

void ClientDataSet::checkActive() const
{
    if (!isActive()) {
        throw DataSetError(QStringLiteral("No se puede realizar esta operación en un data set cerrado"));
    }
}

void ClientDataSet::dropRows(bool detach)
{
    materializeBuffers();
    if (detach && m_rows->cursors.size() > 1) {
        // The clones keep the rows; this data set starts a block of its own.
        auto fresh = std::make_shared<Rows>();
        fresh->idBase = m_rows->idBase + RecordId(m_rows->current.size());
        fresh->logChanges = m_rows->logChanges;
        fresh->keyFields = m_rows->keyFields;
        fresh->store = ColumnStore(storageKinds());
        leaveRows();
        m_rows = std::move(fresh);
        m_rows->cursors.push_back(this);
    } else {
        m_rows->idBase += RecordId(m_rows->current.size());
        m_rows->current.clear();
        m_rows->original.clear();
        m_rows->order.clear();
        m_rows->log.clear();
        m_rows->garbage = 0;
        m_rows->clearChangedColumns();
    }
    m_rows->dropKeyIndex();
    ++m_changeStamp;
    m_view.clear();
    m_calcValid = false;
    m_pos = -1;
    m_bof = true;
    m_eof = true;
    m_modified = false;
    // The edit buffer of the same columns is emptied in place: new data of the same fields
    // allocates nothing for it.
    const std::vector<StorageKind> kinds = storageKinds();
    if (m_buffer.isPlainOf(kinds)) {
        m_buffer.clear();
    } else {
        m_buffer = ColumnStore(kinds);
    }
    m_bufferBase = kCdsNoSlot;
}

void ClientDataSet::openRows()
{
    m_state = DataSetState::Browse;
    m_useView = false;
    m_filterActive = false;
    m_rangeActive = false;
    m_sortKeys.clear();
    try {
        if (m_filtered) {
            m_filterExpression = FilterExpression::parse(m_filterText, *this);
            m_filterActive = true;
        }
        m_sortKeys = currentSortKeys();
        // The observers hear of the new rows once, with the cursor on the first.
        placeView();
    } catch (...) {
        m_filtered = false;
        m_filterActive = false;
        m_filterExpression = FilterExpression();
        m_sortKeys.clear();
        m_indexFieldNames.clear();
        m_indexName.clear();
        m_useView = false;
        m_view.clear();
        m_pos = isEmpty() ? -1 : 0;
        m_bof = true;
        m_eof = isEmpty();
        throw;
    }
    m_pos = isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = isEmpty();
    notify(DataEvent::DataSetChanged);
    cdsFire(m_events.afterOpen, *this);
    afterScroll();
}

void ClientDataSet::createDataSet()
{
    if (m_defs.empty()) {
        throw DataSetError(QStringLiteral("El data set no tiene campos"));
    }
    close();
    cdsFire(m_events.beforeOpen, *this);
    const std::vector<FieldDef> defs = m_defs;
    buildFields(defs);
    m_rows->keyFields.clear();
    dropRows();
    m_rows->store = ColumnStore(storageKinds());
    cdsFire(m_events.onCreateFields, *this);
    openRows();
}

void ClientDataSet::close()
{
    cierra(true);
}

void ClientDataSet::cierra(bool liberaRenglones)
{
    if (!isActive()) {
        return;
    }
    if (m_renglonRetenido != nullptr) {
        m_renglonRetenido->captura();
    }
    cancelEditQuietly();
    m_state = DataSetState::Inactive;
    dropRows();
    if (liberaRenglones) {
        m_rows->store = ColumnStore(storageKinds());
        m_repuesto = ColumnStore();
    }
    notify(DataEvent::DataSetChanged);
    syncDetails();
}

ClientDataSet::RenglonRetenido::RenglonRetenido(ClientDataSet &dataSet)
    : m_dataSet(dataSet)
{
    if (m_dataSet.m_renglonRetenido == nullptr) {
        m_dataSet.m_renglonRetenido = this;
        m_propio = true;
        captura();
        m_reemplazado = false;
    }
}

ClientDataSet::RenglonRetenido::~RenglonRetenido()
{
    if (!m_propio) {
        return;
    }
    m_dataSet.m_renglonRetenido = nullptr;
    try {
        vuelve();
    } catch (const DataSetError &) {
        // A row that cannot be reached leaves the cursor where the new data put it.
    }
}

void ClientDataSet::RenglonRetenido::captura()
{
    if (m_reemplazado || !m_dataSet.isActive() || (!m_dataSet.isEditing() && m_dataSet.isEmpty())) {
        return;
    }
    m_capturado = true;
    m_reemplazado = true;
    m_valores.clear();
    for (int f = 0; f < m_dataSet.fieldCount(); ++f) {
        const Field &field = m_dataSet.fieldAt(f);
        const FieldType tipo = field.dataType();
        if (field.fieldKind() == FieldKind::Data && tipo != FieldType::DataSet && tipo != FieldType::Blob &&
            tipo != FieldType::Graphic && tipo != FieldType::Bytes && tipo != FieldType::VarBytes) {
            m_valores.emplace_back(field.fieldName(), field.asString());
        }
    }
}

bool ClientDataSet::RenglonRetenido::vuelve()
{
    ClientDataSet &ds = m_dataSet;
    if (!m_capturado || !ds.isActive() || ds.isEditing() || ds.isEmpty()) {
        return false;
    }
    m_capturado = false;
    std::vector<const Field *> campos;
    campos.reserve(m_valores.size());
    for (const auto &[nombre, valor] : m_valores) {
        const Field *field = ds.findField(nombre);
        campos.push_back(field != nullptr && field->fieldKind() == FieldKind::Data ? field : nullptr);
    }
    const auto aciertosEn = [&](int r) {
        int iguales = 0;
        for (std::size_t c = 0; c < campos.size(); ++c) {
            if (campos[c] != nullptr && campos[c]->cellAt(r).asString() == m_valores[c].second) {
                ++iguales;
            }
        }
        return iguales;
    };
    int mejor = -1;
    int aciertos = -1;
    const int renglones = ds.recordCount();
    for (int r = 0; r < renglones; ++r) {
        const int iguales = aciertosEn(r);
        if (iguales > aciertos) {
            aciertos = iguales;
            mejor = r;
        }
    }
    const RecordId id = ds.recordIdAt(mejor);
    const int actual = ds.rowOf(ds.bookmark());
    if (mejor < 0 || id == kNoRecord || id == ds.bookmark() ||
        (actual >= 0 && aciertosEn(actual) >= aciertos)) {
        return false;
    }
    ds.gotoBookmark(id);
    return true;
}

QByteArray ClientDataSet::data() const
{
    checkActive();
    std::vector<Slot> slotList;
    slotList.reserve(m_rows->order.size());
    for (std::uint32_t r : m_rows->order) {
        slotList.push_back(m_rows->current[r]);
    }
    return DataPacket::encode(PacketKind::Data, dataFieldDefs(), m_rows->keyFields, m_rows->store, slotList);
}

void ClientDataSet::setData(const QByteArray &packet)
{
    // Only a small packet is kept: its copy costs little memory, and comparing its bytes little time.
    constexpr qsizetype kPaqueteRecordado = 8 * 1024;
    if (m_paqueteLeido != nullptr && m_paqueteLeido->guardado && m_paqueteLeido->bytes == packet) {
        // Copies: the creation event may read another packet into the data set meanwhile.
        std::vector<FieldDef> fields = m_paqueteLeido->fields;
        openWith(fields, m_paqueteLeido->keyFields, m_paqueteLeido->rows);
        return;
    }
    PacketContent content = DataPacket::decode(packet, m_repuesto);
    if (content.kind != PacketKind::Data || packet.size() > kPaqueteRecordado) {
        m_paqueteLeido.reset();
        setData(std::move(content));
        return;
    }
    // The first reading of these bytes keeps them only; the second one keeps what they hold too.
    if (m_paqueteLeido == nullptr || m_paqueteLeido->bytes != packet) {
        auto leido = std::make_unique<PaqueteLeido>();
        leido->bytes = packet;
        setData(std::move(content));
        m_paqueteLeido = std::move(leido);
        return;
    }
    auto leido = std::make_unique<PaqueteLeido>();
    leido->bytes = packet;
    leido->guardado = true;
    leido->fields = content.fields;
    leido->keyFields = content.keyFields;
    leido->rows = content.rows;
    setData(std::move(content));
    m_paqueteLeido = std::move(leido);
}

void ClientDataSet::setData(PacketContent &&content)
{
    if (content.kind != PacketKind::Data) {
        throw DataSetError(QStringLiteral("El paquete no es un paquete de datos"));
    }
    openWith(content.fields, std::move(content.keyFields), std::move(content.rows));
}

void ClientDataSet::setRows(ColumnStore rows)
{
    const std::vector<FieldDef> defs = m_defs;
    const std::vector<StorageKind> kinds = storageKinds();
    bool tal = !defs.empty() && rows.columnCount() == int(kinds.size());
    for (std::size_t c = 0; tal && c < kinds.size(); ++c) {
        tal = rows.kind(int(c)) == kinds[c];
    }
    if (!tal) {
        throw DataSetError(QStringLiteral("Los renglones no tienen las columnas de los campos del data set"));
    }
    openWith(defs, {}, std::move(rows));
}

void ClientDataSet::copiaDatos(const ClientDataSet &source)
{
    source.checkActive();
    if (&source == this) {
        return;
    }
    const Rows &from = *source.m_rows;
    // A data set as loaded holds each row once, in slot order: its store is the copy. Otherwise
    // the current version of each live row is copied, in the natural order.
    bool tal = from.store.slotCount() == from.order.size();
    for (std::size_t i = 0; tal && i < from.order.size(); ++i) {
        tal = from.order[i] == i && from.current[i] == Slot(i);
    }
    ColumnStore store;
    if (tal) {
        store = from.store;
    } else {
        store = ColumnStore(source.storageKinds());
        store.reserve(from.order.size());
        for (const std::uint32_t r : from.order) {
            store.appendSlotFrom(from.store, from.current[r]);
        }
    }
    openWith(source.dataFieldDefs(), from.keyFields, std::move(store));
}

void ClientDataSet::copiaVista(const ClientDataSet &source)
{
    source.checkActive();
    if (&source == this) {
        return;
    }
    const Rows &from = *source.m_rows;
    ColumnStore store(source.storageKinds());
    const std::size_t filas = source.viewSize();
    store.reserve(filas);
    for (std::size_t pos = 0; pos < filas; ++pos) {
        store.appendSlotFrom(from.store, from.current[source.viewAt(pos)]);
    }
    openWith(source.dataFieldDefs(), from.keyFields, std::move(store));
}

void ClientDataSet::openWith(const std::vector<FieldDef> &defs, std::vector<int> keyFields, ColumnStore store)
{
    // The rows' store is replaced below: closing keeps the old one, no longer reachable, until
    // then, instead of making an empty store of every column only to drop it.
    cierra(false);
    cdsFire(m_events.beforeOpen, *this);
    buildFields(defs);
    m_rows->keyFields = std::move(keyFields);
    dropRows();
    // The store of one row at most that goes is kept for the next packet of one row with its
    // columns, as a record read again brings: a row's buffers are not freed to be made again.
    ColumnStore anterior = std::exchange(m_rows->store, std::move(store));
    m_repuesto = anterior.slotCount() <= 1 ? std::move(anterior) : ColumnStore();
    const std::size_t n = m_rows->store.slotCount();
    reserveRowArrays(n);
    m_rows->current.resize(n);
    m_rows->original.resize(n);
    m_rows->order.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        m_rows->current[i] = Slot(i);
        m_rows->original[i] = Slot(i);
        m_rows->order[i] = std::uint32_t(i);
    }
    cdsFire(m_events.onCreateFields, *this);
    openRows();
}

void ClientDataSet::reserveRowArrays(std::size_t n)
{
    reserveOnHugePages(m_rows->current, n);
    reserveOnHugePages(m_rows->original, n);
    reserveOnHugePages(m_rows->order, n);
}

void ClientDataSet::saveToFile(const QString &path) const
{
    const QByteArray bytes = data();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw DataSetError(QStringLiteral("No se pudo escribir el archivo '%1'").arg(path));
    }
}

void ClientDataSet::loadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw DataSetError(QStringLiteral("No se pudo leer el archivo '%1'").arg(path));
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw DataSetError(QStringLiteral("No se pudo leer el archivo '%1'").arg(path));
    }
    setData(bytes);
}

void ClientDataSet::emptyDataSet()
{
    checkActive();
    cancelEditQuietly();
    dropRows(false);
    m_rows->store = ColumnStore(storageKinds());
    notify(DataEvent::DataSetChanged);
    touchRows();
    if (m_master != nullptr) {
        storeInMaster();
    }
    afterScroll();
}

void ClientDataSet::cloneCursor(ClientDataSet &source, bool reset, bool keepSettings)
{
    source.checkActive();
    if (&source == this) {
        return;
    }
    close();
    if (reset) {
        m_filterText.clear();
        m_filtered = false;
        m_indexFieldNames.clear();
        m_indexName.clear();
        m_indexDefs.clear();
    } else if (!keepSettings) {
        m_filterText = source.m_filterText;
        m_filtered = source.m_filtered;
        m_indexFieldNames = source.m_indexFieldNames;
        m_indexName = source.m_indexName;
        m_indexDefs = source.m_indexDefs;
    }
    leaveRows();
    m_rows = source.m_rows;
    m_rows->cursors.push_back(this);
    buildFields(source.m_defs);
    m_buffer = ColumnStore(storageKinds());
    m_bufferBase = kCdsNoSlot;
    // Every cursor of shared rows works through a view of its own.
    for (ClientDataSet *c : m_rows->cursors) {
        if (c != this && c->isActive() && !c->m_useView) {
            const bool hadRow = c->hasCurrentRow();
            const std::uint32_t record = hadRow ? c->currentRecord() : 0;
            c->m_useView = true;
            c->rebuildView();
            c->keepPosition(record, hadRow);
        }
    }
    cdsFire(m_events.onCreateFields, *this);
    openRows();
}

bool ClientDataSet::sharesRows() const
{
    return m_rows->cursors.size() > 1;
}

void ClientDataSet::touchRows()
{
    if (m_rows->cursors.size() < 2) {
        return;
    }
    const std::vector<ClientDataSet *> cursors = m_rows->cursors;
    for (ClientDataSet *c : cursors) {
        if (c != this) {
            c->followRows();
        }
    }
}

void ClientDataSet::followRows()
{
    if (!isActive()) {
        return;
    }
    m_calcValid = false;
    const bool hadRow = hasCurrentRow();
    const std::uint32_t record = hadRow ? currentRecord() : 0;
    // An edit of a row that another cursor deleted cannot be posted any more.
    if (m_state == DataSetState::Edit && (!hadRow || m_rows->current[record] == kCdsNoSlot)) {
        cancelEditQuietly();
        notify(DataEvent::StateChanged);
    }
    rebuildView();
    keepPosition(record, hadRow);
    notify(DataEvent::DataSetChanged);
}

void ClientDataSet::touchRow(std::uint32_t record, RowChange change)
{
    if (m_rows->cursors.size() < 2) {
        return;
    }
    const std::vector<ClientDataSet *> cursors = m_rows->cursors;
    for (ClientDataSet *c : cursors) {
        if (c != this) {
            c->followRow(record, change);
        }
    }
}

void ClientDataSet::followRow(std::uint32_t record, RowChange change)
{
    if (!isActive()) {
        return;
    }
    if (!m_useView) {
        followRows();
        return;
    }
    m_calcValid = false;
    ++m_changeStamp;
    const bool hadRow = hasCurrentRow();
    const std::uint32_t atRecord = hadRow ? currentRecord() : 0;
    if (m_state == DataSetState::Edit && (!hadRow || m_rows->current[atRecord] == kCdsNoSlot)) {
        cancelEditQuietly();
        notify(DataEvent::StateChanged);
    }
    qsizetype oldPos = -1;
    const auto it = std::find(m_view.begin(), m_view.end(), record);
    if (it != m_view.end()) {
        oldPos = it - m_view.begin();
        m_view.erase(it);
    }
    qsizetype newPos = -1;
    if (change != RowChange::Deleted && m_rows->current[record] != kCdsNoSlot && passesFilter(record)) {
        const std::size_t at = m_sortKeys.empty() ? naturalViewPosFor(record) : sortedPosFor(record);
        m_view.insert(m_view.begin() + qsizetype(at), record);
        newPos = qsizetype(at);
    }
    keepPosition(atRecord, hadRow);
    if (oldPos >= 0 && newPos >= 0) {
        if (oldPos == newPos) {
            notify(DataEvent::RowChanged, nullptr, int(newPos));
        } else {
            notify(DataEvent::RowMoved, nullptr, int(oldPos), int(newPos));
        }
    } else if (oldPos >= 0) {
        notify(DataEvent::RowDeleted, nullptr, int(oldPos));
    } else if (newPos >= 0) {
        notify(DataEvent::RowInserted, nullptr, int(newPos));
    }
}

std::size_t ClientDataSet::naturalViewPosFor(std::uint32_t record) const
{
    // The view is a subsequence of the natural order: count the shown records that come first.
    std::size_t shown = 0;
    for (std::uint32_t r : m_rows->order) {
        if (r == record) {
            break;
        }
        if (shown < m_view.size() && m_view[shown] == r) {
            ++shown;
        }
    }
    return shown;
}

// ---- reading and writing the current row -----------------------------------------------------

const ColumnStore *ClientDataSet::readSlot(Slot &slot) const
{
    checkActive();
    if (m_evalSlot != kCdsNoSlot) {
        slot = m_evalSlot;
        return &m_rows->store;
    }
    if (isEditing()) {
        slot = 0;
        return &m_buffer;
    }
    if (!hasCurrentRow()) {
        return nullptr;
    }
    slot = m_rows->current[currentRecord()];
    return &m_rows->store;
}

const ColumnStore *ClientDataSet::readCell(int column, Slot &slot) const
{
    if (m_evalSlot == kCdsNoSlot && isEditing()) {
        checkActive();
        return &bufferCell(column, slot);
    }
    return readSlot(slot);
}

void ClientDataSet::ownBufferCell(int column)
{
    if (m_bufferBase != kCdsNoSlot && m_bufferOwn[std::size_t(column)] == 0) {
        m_buffer.copyCell(column, 0, m_rows->store, column, m_bufferBase);
        m_bufferOwn[std::size_t(column)] = 1;
    }
}

void ClientDataSet::materializeBuffer()
{
    if (m_bufferBase == kCdsNoSlot) {
        return;
    }
    for (int c = 0; c < m_buffer.columnCount(); ++c) {
        ownBufferCell(c);
    }
    m_bufferBase = kCdsNoSlot;
}

void ClientDataSet::materializeBuffers()
{
    materializeBuffer();
    for (ClientDataSet *c : m_rows->cursors) {
        c->materializeBuffer();
    }
}

const ColumnStore *ClientDataSet::originalSlot(Slot &slot) const
{
    checkActive();
    if (m_state == DataSetState::Insert || !hasCurrentRow()) {
        return nullptr;
    }
    slot = m_rows->original[currentRecord()];
    return slot == kCdsNoSlot ? nullptr : &m_rows->store;
}

ColumnStore &ClientDataSet::writeBuffer(const Field &field, bool &claims)
{
    claims = false;
    checkActive();
    if (field.fieldKind() == FieldKind::Calculated) {
        if (!m_inCalc) {
            throw DataSetError(
                QStringLiteral("El campo '%1' no se puede modificar").arg(field.displayLabel()));
        }
        return m_calcStore;
    }
    if (field.fieldKind() == FieldKind::Lookup || field.dataType() == FieldType::DataSet) {
        throw DataSetError(QStringLiteral("El campo '%1' no se puede modificar").arg(field.displayLabel()));
    }
    if (!isEditing()) {
        throw DataSetError(QStringLiteral("El data set no está en modo de edición o inserción"));
    }
    if (field.isReadOnly()) {
        throw DataSetError(QStringLiteral("El campo '%1' no se puede modificar").arg(field.displayLabel()));
    }
    // Every write replaces the whole cell, so the row's value is not copied in first: the cell
    // becomes the buffer's own once the write has succeeded (see Field::endWrite).
    claims = m_bufferBase != kCdsNoSlot && m_bufferOwn[std::size_t(field.m_column)] == 0;
    return m_buffer;
}

const ColumnStore *ClientDataSet::calculatedRow(Slot &slot) const
{
    Slot source = 0;
    const ColumnStore *from = readSlot(source);
    slot = 0;
    if (from == nullptr) {
        return nullptr;
    }
    if (m_inCalc) {
        return &m_calcStore;
    }
    const quint64 version = from == &m_buffer ? m_editVersion : 0;
    if (m_calcValid && m_calcKeyStore == from && m_calcKeySlot == source && m_calcKeyVersion == version) {
        return &m_calcStore;
    }
    m_calcStore.clear();
    m_calcStore.appendNullSlot();
    m_calcValid = false;
    if (m_events.onCalcFields) {
        struct CalcGuard
        {
            bool &flag;
            ~CalcGuard() { flag = false; }
        } guard{m_inCalc};
        m_inCalc = true;
        m_events.onCalcFields(const_cast<ClientDataSet &>(*this));
    }
    m_calcValid = true;
    m_calcKeyStore = from;
    m_calcKeySlot = source;
    m_calcKeyVersion = version;
    return &m_calcStore;
}

// ---- states ----------------------------------------------------------------------------------

void ClientDataSet::cancelEditQuietly()
{
    if (isEditing()) {
        m_state = DataSetState::Browse;
        m_modified = false;
        m_buffer.clear();
        m_bufferBase = kCdsNoSlot;
        if (m_pos >= qsizetype(viewSize())) {
            m_pos = qsizetype(viewSize()) - 1;
        }
    }
}

void ClientDataSet::postEditingDetails()
{
    // The list is copied, as a detail's post may change it, only when one detail is editing.
    if (std::none_of(m_details.cbegin(), m_details.cend(),
                     [](const ClientDataSet *d) { return d->isEditing(); })) {
        return;
    }
    for (ClientDataSet *d : std::vector<ClientDataSet *>(m_details)) {
        if (d->isEditing()) {
            d->checkBrowseMode();
        }
    }
}

void ClientDataSet::checkBrowseMode()
{
    checkActive();
    // A nested detail's unposted row is part of the master's row.
    postEditingDetails();
    if (isEditing()) {
        if (m_modified) {
            post();
        } else {
            cancel();
        }
    }
}

void ClientDataSet::edit()
{
    checkActive();
    postWaitingCorrection();
    if (isEditing()) {
        return;
    }
    if (isEmpty()) {
        insert();
        return;
    }
    cdsFire(m_events.beforeEdit, *this);
    // The buffer's one slot stays from the last edit; every value is read from the row until
    // written (see m_bufferBase).
    if (m_buffer.slotCount() != 1) {
        m_buffer.clear();
        m_buffer.appendNullSlot();
    }
    m_bufferOwn.assign(std::size_t(m_buffer.columnCount()), 0);
    m_bufferBase = m_rows->current[currentRecord()];
    m_rows->store.prefetchSlot(m_bufferBase);
    ++m_editVersion;
    m_state = DataSetState::Edit;
    m_modified = false;
    notify(DataEvent::StateChanged);
    cdsFire(m_events.afterEdit, *this);
}

void ClientDataSet::insert()
{
    postWaitingCorrection();
    checkBrowseMode();
    startInsert(false, true);
}

void ClientDataSet::append()
{
    postWaitingCorrection();
    checkBrowseMode();
    startInsert(true, true);
}

void ClientDataSet::startInsert(bool atEnd, bool newRecord)
{
    cdsFire(m_events.beforeInsert, *this);
    if (atEnd) {
        m_insertAt = m_rows->order.size();
        m_insertViewPos = viewSize();
    } else {
        m_insertAt = hasCurrentRow() ? orderPosOf(currentRecord()) : 0;
        m_insertViewPos = hasCurrentRow() ? std::size_t(m_pos) : 0;
    }
    if (newRecord) {
        m_buffer.resetToNullSlot();
    } else {
        for (const auto &f : m_fields) {
            if (f->fieldKind() == FieldKind::Data && f->dataType() == FieldType::DataSet) {
                m_buffer.setNull(f->m_column, 0);
            }
        }
    }
    m_bufferBase = kCdsNoSlot;
    ++m_editVersion;
    m_state = DataSetState::Insert;
    m_modified = false;
    if (newRecord) {
        try {
            cdsFire(m_events.onNewRecord, *this);
        } catch (...) {
            cancelEditQuietly();
            throw;
        }
        m_modified = false;
    }
    m_bof = false;
    m_eof = false;
    notify(DataEvent::StateChanged);
    cdsFire(m_events.afterInsert, *this);
    afterScroll();
}

void ClientDataSet::appendRecords(qsizetype count, const std::function<void(qsizetype, bool)> &fill)
{
    quint64 postedVersion = 0;
    for (qsizetype i = 0; i < count; ++i) {
        // The buffer still holds the record just posted unless something edited since.
        const bool fresh = i == 0 || m_state != DataSetState::Browse || m_editVersion != postedVersion ||
                           m_buffer.slotCount() != 1;
        if (fresh) {
            append();
        } else {
            startInsert(true, false);
        }
        fill(i, fresh);
        // post() itself leaves the version as it is: a handler's edit while posting changes it.
        postedVersion = m_editVersion;
        post();
    }
}

void ClientDataSet::checkRequired() const
{
    for (const auto &f : m_fields) {
        if (f->fieldKind() != FieldKind::Data || !f->isRequired()) {
            continue;
        }
        Slot slot = 0;
        if (bufferCell(f->m_column, slot).isNull(f->m_column, slot)) {
            throw DataSetError(QStringLiteral("El campo '%1' debe tener un valor").arg(f->displayLabel()));
        }
    }
}

std::uint64_t ClientDataSet::keyHash(const ColumnStore &store, Slot slot) const
{
    std::uint64_t h = 0;
    for (int c : m_rows->keyFields) {
        h = (h ^ store.cellHash(c, slot)) * 0x100000001B3ull + 0x9E37u;
    }
    return h;
}

std::uint64_t ClientDataSet::checkUniqueKey()
{
    if (m_rows->keyFields.empty()) {
        return 0;
    }
    Rows &rows = *m_rows;
    if (!rows.keyIndexBuilt || rows.keyIndex.size() > 2 * rows.current.size() + 1024) {
        rows.keyIndex.clear();
        rows.keyIndex.reserve(rows.order.size());
        for (std::uint32_t r : rows.order) {
            rows.keyIndex.insert(keyHash(rows.store, rows.current[r]), r);
        }
        rows.keyIndexBuilt = true;
    }
    const std::uint32_t self =
        m_state == DataSetState::Edit ? currentRecord() : std::uint32_t(m_rows->current.size());
    std::uint64_t bufferHash = 0;
    for (int c : m_rows->keyFields) {
        Slot slot = 0;
        bufferHash = (bufferHash ^ bufferCell(c, slot).cellHash(c, slot)) * 0x100000001B3ull + 0x9E37u;
    }
    bool repeated = false;
    rows.keyIndex.forEach(bufferHash, [&](std::uint32_t r) {
        if (repeated || r == self || m_rows->current[r] == kCdsNoSlot) {
            return;
        }
        bool same = true;
        for (int c : m_rows->keyFields) {
            Slot slot = 0;
            const ColumnStore &buffered = bufferCell(c, slot);
            if (!ColumnStore::sameCell(m_rows->store, c, m_rows->current[r], buffered, c, slot)) {
                same = false;
                break;
            }
        }
        repeated = same;
    });
    if (repeated) {
        const DataSetError error(QStringLiteral("Key violation."));
        DataAction action = DataAction::Fail;
        if (m_events.onPostError) {
            m_events.onPostError(*this, error, action);
        }
        if (action == DataAction::Abort) {
            throw SilentAbort();
        }
        throw error;
    }
    return bufferHash;
}

void ClientDataSet::post()
{
    checkActive();
    if (!isEditing()) {
        throw DataSetError(QStringLiteral("El data set no está en modo de edición o inserción"));
    }
    postEditingDetails();
    if (m_state == DataSetState::Edit && m_modified && m_bufferBase != kCdsNoSlot) {
        // The texts that the new slot copies from the row: their offsets came in with edit().
        m_rows->store.prefetchSlotBytes(m_bufferBase, m_bufferOwn.data());
    }
    notify(DataEvent::UpdateRecord);
    cdsFire(m_events.beforePost, *this);
    checkRequired();
    // The posted row holds the buffer's key, so its entry in the key index has the same hash.
    const std::uint64_t postedKeyHash = checkUniqueKey();
    const qsizetype oldPos = m_pos;
    bool ownFlagsHold = false;
    std::uint32_t postedRecord = kCdsNoSlot;
    DataEvent rowEvent = DataEvent::RowChanged;
    bool rowShown = true;
    if (m_state == DataSetState::Insert) {
        rowEvent = DataEvent::RowInserted;
        if (m_rows->current.size() >= ColumnStore::kMaxSlots) {
            throw DataSetError(
                QStringLiteral("El data set excede el tamaño máximo que puede guardar en memoria"));
        }
        const Slot slot = m_rows->store.appendSlotFrom(m_buffer, 0);
        const auto record = std::uint32_t(m_rows->current.size());
        postedRecord = record;
        m_rows->current.push_back(slot);
        m_rows->original.push_back(m_rows->logChanges ? kCdsNoSlot : slot);
        const std::size_t at = std::min(m_insertAt, m_rows->order.size());
        m_rows->order.insert(m_rows->order.begin() + qsizetype(at), record);
        if (m_rows->logChanges) {
            m_rows->log.push_back({LogEntry::Inserted, record, kCdsNoSlot, slot, std::uint32_t(at)});
        }
        if (!m_useView) {
            m_pos = qsizetype(at);
        } else if (passesFilter(record)) {
            const std::size_t viewAt =
                m_sortKeys.empty() ? std::min(m_insertViewPos, m_view.size()) : sortedPosFor(record);
            m_view.insert(m_view.begin() + qsizetype(viewAt), record);
            m_pos = qsizetype(viewAt);
        } else {
            rowShown = false;
        }
    } else if (m_modified) {
        const std::uint32_t record = currentRecord();
        postedRecord = record;
        const Slot previous = m_rows->current[record];
        ownFlagsHold = m_bufferBase != kCdsNoSlot;
        const Slot slot = m_bufferBase == kCdsNoSlot
                              ? m_rows->store.appendSlotFrom(m_buffer, 0)
                              : m_rows->store.appendSlotMixed(m_buffer, 0, m_bufferOwn.data(), m_bufferBase);
        m_rows->current[record] = slot;
        noteChangedColumns(record, previous);
        if (m_rows->logChanges) {
            m_rows->log.push_back({LogEntry::Modified, record, previous, slot, 0});
        } else {
            forgetLogOf(record);
            if (m_rows->original[record] == previous) {
                m_rows->original[record] = slot;
                m_rows->forgetChangedColumns(record);
            }
            ++m_rows->garbage;
        }
        if (m_useView) {
            m_view.erase(m_view.begin() + m_pos);
            if (passesFilter(record)) {
                const std::size_t at = m_sortKeys.empty() ? std::size_t(m_pos) : sortedPosFor(record);
                m_view.insert(m_view.begin() + qsizetype(at), record);
                m_pos = qsizetype(at);
                if (m_pos != oldPos) {
                    rowEvent = DataEvent::RowMoved;
                }
            } else {
                rowEvent = DataEvent::RowDeleted;
            }
        }
    }
    // The buffer keeps its one slot, which the next edit rewrites in place.
    m_bufferBase = kCdsNoSlot;
    m_postedVersion = ownFlagsHold ? m_editVersion : ~quint64(0);
    m_state = DataSetState::Browse;
    m_modified = false;
    if (m_pos >= qsizetype(viewSize())) {
        m_pos = qsizetype(viewSize()) - 1;
    }
    m_bof = isEmpty();
    m_eof = isEmpty();
    if (m_rows->keyIndexBuilt && !m_rows->keyFields.empty() && postedRecord != kCdsNoSlot) {
        m_rows->keyIndex.insert(postedKeyHash, postedRecord);
    }
    ++m_changeStamp;
    compactIfWorthIt();
    if (postedRecord != kCdsNoSlot) {
        touchRow(postedRecord,
                 rowEvent == DataEvent::RowInserted ? RowChange::Inserted : RowChange::Modified);
    }
    if (m_master != nullptr) {
        storeInMaster();
    }
    if (rowShown) {
        if (rowEvent == DataEvent::RowMoved) {
            notify(rowEvent, nullptr, int(oldPos), int(m_pos));
        } else {
            notify(rowEvent, nullptr, int(rowEvent == DataEvent::RowDeleted ? oldPos : m_pos));
        }
    }
    notify(DataEvent::StateChanged);
    cdsFire(m_events.afterPost, *this);
}

void ClientDataSet::noteChangedColumns(std::uint32_t record, Slot previous)
{
    Rows &rows = *m_rows;
    const int columns = m_buffer.columnCount();
    if (m_bufferBase == kCdsNoSlot || columns > 64) {
        rows.forgetChangedColumns(record);
        return;
    }
    std::uint64_t written = 0;
    for (int c = 0; c < columns; ++c) {
        if (m_bufferOwn[std::size_t(c)] != 0) {
            written |= std::uint64_t(1) << c;
        }
    }
    std::uint64_t &changed = rows.changedColumnsOf(record);
    // The new slot is the buffer's base plus the columns written; another cursor may have posted
    // to the row in between, and then only a comparison of every column tells.
    if (m_bufferBase == rows.original[record]) {
        changed = written;
    } else if (m_bufferBase == previous) {
        changed |= written;
    } else {
        changed = ~std::uint64_t(0);
    }
}

bool ClientDataSet::postsFieldRowByRow(const Field &field) const
{
    const int column = field.m_column;
    const auto isColumn = [column](int c) { return c == column; };
    return m_events.beforeEdit || m_events.afterEdit || m_events.beforePost || m_events.afterPost ||
           field.m_events.onValidate || field.m_events.onChange || m_rows->cursors.size() > 1 ||
           m_master != nullptr || !m_details.empty() || m_filterActive ||
           std::any_of(m_rows->keyFields.begin(), m_rows->keyFields.end(), isColumn) ||
           std::any_of(m_sortKeys.begin(), m_sortKeys.end(),
                       [column](const SortKey &k) { return k.column == column; });
}

void ClientDataSet::postFieldValuesRowByRow(Field &field, const FieldValues &values, std::size_t *failing)
{
    const RecordId back = hasCurrentRow() ? bookmark() : kNoRecord;
    const std::size_t logged = m_rows->log.size();
    std::size_t k = 0;
    try {
        for (; k < values.count; ++k) {
            gotoBookmark(values.id(k));
            edit();
            field.setAsString(values.text(k));
            post();
        }
    } catch (...) {
        if (failing != nullptr) {
            *failing = k;
        }
        if (isEditing()) {
            cancel();
        }
        while (m_rows->logChanges && m_rows->log.size() > logged) {
            undoLastChange(false);
        }
        if (back != kNoRecord && bookmarkValid(back)) {
            gotoBookmark(back);
        }
        throw;
    }
    if (back != kNoRecord && bookmarkValid(back)) {
        gotoBookmark(back);
    }
}

void ClientDataSet::postFieldStrings(Field &field, const std::vector<std::pair<RecordId, QString>> &values,
                                     std::size_t *failing)
{
    postFieldValues(field,
                    {values.size(), [&values](std::size_t k) { return values[k].first; },
                     [&values](std::size_t k) { return values[k].second; }, nullptr},
                    failing);
}

void ClientDataSet::postFieldStrings(Field &field,
                                     const std::vector<std::pair<RecordId, std::string_view>> &values,
                                     std::size_t *failing)
{
    postFieldValues(field,
                    {values.size(), [&values](std::size_t k) { return values[k].first; },
                     [&values](std::size_t k) {
                         const std::string_view v = values[k].second;
                         return QString::fromUtf8(v.data(), qsizetype(v.size()));
                     },
                     [&values](std::size_t k) { return values[k].second; }},
                    failing);
}

void ClientDataSet::postFieldValues(Field &field, const FieldValues &values, std::size_t *failing)
{
    checkActive();
    if (field.m_dataSet != this) {
        throw DataSetError(QStringLiteral("El campo '%1' no es de este data set").arg(field.displayLabel()));
    }
    checkBrowseMode();
    if (values.count == 0) {
        return;
    }
    if (field.fieldKind() != FieldKind::Data || field.dataType() == FieldType::DataSet ||
        field.isReadOnly()) {
        if (failing != nullptr) {
            *failing = 0;
        }
        throw DataSetError(QStringLiteral("El campo '%1' no se puede modificar").arg(field.displayLabel()));
    }
    if (postsFieldRowByRow(field)) {
        postFieldValuesRowByRow(field, values, failing);
        return;
    }
    Rows &rows = *m_rows;
    const int column = field.m_column;
    const std::size_t n = values.count;
    // Text taken as it comes when it is well formed and fits the field (counted in UTF-16 units,
    // as the setter cuts it).
    const bool asBytes = values.utf8 && rows.store.kind(column) == StorageKind::Text;
    const auto fits = [&field](std::string_view bytes) {
        if (!ColumnStore::isValidUtf8(bytes.data(), bytes.size())) {
            return false;
        }
        if (field.size() <= 0 || qsizetype(bytes.size()) <= field.size()) {
            return true;
        }
        qsizetype units = 0;
        for (const char c : bytes) {
            const auto b = static_cast<unsigned char>(c);
            units += ((b & 0xC0) != 0x80 ? 1 : 0) + (b >= 0xF0 ? 1 : 0);
        }
        return units <= field.size();
    };
    std::vector<std::uint32_t> records(n);
    // The new values, converted as the field's setter converts them (into the one row of the
    // edit buffer, the row being in browse), then gathered: slot k holds pair k's.
    ColumnStore edits({rows.store.kind(column)});
    edits.reserve(n);
    if (m_buffer.slotCount() != 1) {
        m_buffer.clear();
        m_buffer.appendNullSlot();
    }
    std::vector<const Field *> required;
    for (const auto &f : m_fields) {
        if (f->fieldKind() == FieldKind::Data && f->isRequired()) {
            required.push_back(f.get());
        }
    }
    for (std::size_t k = 0; k < n; ++k) {
        try {
            const RecordId id = values.id(k);
            if (!bookmarkValid(id)) {
                throw DataSetError(QStringLiteral("Registro no encontrado"));
            }
            records[k] = std::uint32_t(id - rows.idBase);
            if (std::string_view bytes; asBytes && fits(bytes = values.utf8(k))) {
                edits.appendBytes(0, bytes);
                edits.endSlot();
            } else {
                field.storeString(m_buffer, 0, values.text(k));
                edits.appendSlotFrom(m_buffer, 0, column);
            }
            for (const Field *f : required) {
                if (f == &field ? edits.isNull(0, Slot(k))
                                : rows.store.isNull(f->m_column, rows.current[records[k]])) {
                    throw DataSetError(
                        QStringLiteral("El campo '%1' debe tener un valor").arg(f->displayLabel()));
                }
            }
        } catch (...) {
            if (failing != nullptr) {
                *failing = k;
            }
            throw;
        }
    }
    // Each row's version before its change: a row named twice builds on the version its first
    // change made.
    const Slot firstSlot = rows.store.slotCount();
    std::vector<Slot> bases(n);
    {
        std::vector<Slot> latest(rows.current.size(), kCdsNoSlot);
        for (std::size_t k = 0; k < n; ++k) {
            const std::uint32_t r = records[k];
            bases[k] = latest[r] != kCdsNoSlot ? latest[r] : rows.current[r];
            latest[r] = firstSlot + Slot(k);
        }
    }
    rows.store.appendSlotsMixed(edits, column, bases);
    // Nothing can fail from here on.
    const bool narrow = rows.store.columnCount() <= 64;
    const std::uint64_t written = narrow ? std::uint64_t(1) << column : 0;
    if (!rows.logChanges) {
        std::vector<std::uint8_t> named(rows.current.size(), 0);
        for (const std::uint32_t r : records) {
            named[r] = 1;
        }
        rows.log.erase(std::remove_if(rows.log.begin(), rows.log.end(),
                                      [&named](const LogEntry &e) { return named[e.record] != 0; }),
                       rows.log.end());
    } else {
        rows.log.reserve(rows.log.size() + n);
    }
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint32_t r = records[k];
        const Slot previous = bases[k];
        const Slot slot = firstSlot + Slot(k);
        rows.current[r] = slot;
        if (narrow) {
            std::uint64_t &changed = rows.changedColumnsOf(r);
            changed = previous == rows.original[r] ? written : changed | written;
        } else {
            rows.forgetChangedColumns(r);
        }
        if (rows.logChanges) {
            rows.log.push_back({LogEntry::Modified, r, previous, slot, 0});
        } else {
            if (rows.original[r] == previous) {
                rows.original[r] = slot;
                rows.forgetChangedColumns(r);
            }
            ++rows.garbage;
        }
    }
    ++m_changeStamp;
    compactIfWorthIt();
    notify(DataEvent::DataSetChanged);
}

void ClientDataSet::cancel()
{
    checkActive();
    if (!isEditing()) {
        return;
    }
    cancelEditQuietly();
    if (isEmpty()) {
        m_bof = true;
        m_eof = true;
    }
    syncDetails();
    notify(DataEvent::StateChanged);
    cdsFire(m_events.afterCancel, *this);
}

void ClientDataSet::deleteRecord()
{
    checkActive();
    postWaitingCorrection();
    if (m_state == DataSetState::Insert) {
        cancel();
        return;
    }
    if (isEmpty()) {
        throw DataSetError(QStringLiteral("No se puede realizar esta operación en un data set vacío"));
    }
    cdsFire(m_events.beforeDelete, *this);
    const bool wasEditing = isEditing();
    cancelEditQuietly();
    const int deletedRow = int(m_pos);
    const std::uint32_t record = currentRecord();
    const std::size_t pos = orderPosOf(record);
    removeFromOrder(record, pos);
    if (m_useView) {
        m_view.erase(m_view.begin() + m_pos);
    }
    const Slot previous = m_rows->current[record];
    m_rows->current[record] = kCdsNoSlot;
    if (m_rows->logChanges) {
        m_rows->log.push_back({LogEntry::Deleted, record, previous, kCdsNoSlot, std::uint32_t(pos)});
    } else {
        forgetLogOf(record);
        if (m_rows->original[record] == previous) {
            m_rows->original[record] = kCdsNoSlot;
        }
        ++m_rows->garbage;
    }
    if (m_pos >= qsizetype(viewSize())) {
        m_pos = qsizetype(viewSize()) - 1;
    }
    m_bof = isEmpty();
    m_eof = isEmpty();
    ++m_changeStamp;
    compactIfWorthIt();
    touchRow(record, RowChange::Deleted);
    if (m_master != nullptr) {
        storeInMaster();
    }
    if (wasEditing) {
        notify(DataEvent::StateChanged);
    }
    notify(DataEvent::RowDeleted, nullptr, deletedRow);
    cdsFire(m_events.afterDelete, *this);
    afterScroll();
}

// ---- navigation ------------------------------------------------------------------------------

void ClientDataSet::afterScroll()
{
    syncDetails();
    notify(DataEvent::Scrolled);
    cdsFire(m_events.afterScroll, *this);
}

void ClientDataSet::notify(DataEvent event, const Field *field, int row, int toRow)
{
    if (m_disableCount > 0 || m_observers.empty()) {
        return;
    }
    const DataEventInfo info{event, field, row, toRow};
    // A copy: an observer may remove itself while it is told.
    const std::vector<DataSetObserver *> observers = m_observers;
    for (DataSetObserver *o : observers) {
        if (std::find(m_observers.begin(), m_observers.end(), o) != m_observers.end()) {
            o->dataSetEvent(*this, info);
        }
    }
}

void ClientDataSet::addObserver(DataSetObserver *observer)
{
    if (observer != nullptr &&
        std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end()) {
        m_observers.push_back(observer);
    }
}

void ClientDataSet::removeObserver(DataSetObserver *observer)
{
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

void ClientDataSet::disableControls()
{
    ++m_disableCount;
}

void ClientDataSet::enableControls()
{
    if (m_disableCount > 0 && --m_disableCount == 0) {
        notify(DataEvent::DataSetChanged);
    }
}

void ClientDataSet::first()
{
    checkBrowseMode();
    m_pos = isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = isEmpty();
    afterScroll();
}

void ClientDataSet::last()
{
    checkBrowseMode();
    m_pos = qsizetype(viewSize()) - 1;
    m_eof = true;
    m_bof = isEmpty();
    afterScroll();
}

void ClientDataSet::next()
{
    moveBy(1);
}

void ClientDataSet::prior()
{
    moveBy(-1);
}

int ClientDataSet::moveBy(int distance)
{
    checkBrowseMode();
    if (isEmpty()) {
        m_bof = true;
        m_eof = true;
        return 0;
    }
    const qsizetype size = qsizetype(viewSize());
    qsizetype target = m_pos + distance;
    if (distance > 0) {
        m_bof = false;
        if (target >= size) {
            target = size - 1;
            m_eof = true;
        }
    } else if (distance < 0) {
        m_eof = false;
        if (target < 0) {
            target = 0;
            m_bof = true;
        }
    }
    const int moved = int(target - m_pos);
    m_pos = target;
    if (moved != 0) {
        afterScroll();
    }
    return moved;
}

int ClientDataSet::recNo() const
{
    if (!isActive() || m_state == DataSetState::Insert || !hasCurrentRow()) {
        return -1;
    }
    return int(m_pos) + 1;
}

void ClientDataSet::setRecNo(int recNo)
{
    checkBrowseMode();
    if (recNo < 1 || recNo > recordCount()) {
        return;
    }
    m_pos = recNo - 1;
    m_bof = false;
    m_eof = false;
    afterScroll();
}

RecordId ClientDataSet::bookmark() const
{
    if (!isActive() || !hasCurrentRow()) {
        return kNoRecord;
    }
    return m_rows->idBase + RecordId(currentRecord());
}

RecordId ClientDataSet::recordIdAt(int row) const
{
    if (!isActive() || row < 0 || std::size_t(row) >= viewSize()) {
        return kNoRecord;
    }
    return m_rows->idBase + RecordId(viewAt(std::size_t(row)));
}

int ClientDataSet::rowOf(RecordId id) const
{
    if (!bookmarkValid(id)) {
        return -1;
    }
    return int(viewPosOf(std::uint32_t(id - m_rows->idBase)));
}

int ClientDataSet::pendingInsertRow() const
{
    if (m_state != DataSetState::Insert) {
        return -1;
    }
    return int(std::min(m_insertViewPos, viewSize()));
}

void ClientDataSet::focusField(const Field &field)
{
    const std::vector<DataSetObserver *> observers = m_observers;
    for (DataSetObserver *o : observers) {
        if (std::find(m_observers.begin(), m_observers.end(), o) != m_observers.end()) {
            o->focusFieldRequested(*this, field);
        }
    }
}

bool ClientDataSet::bookmarkValid(RecordId id) const
{
    if (!isActive() || id < m_rows->idBase || id - m_rows->idBase >= RecordId(m_rows->current.size())) {
        return false;
    }
    const auto record = std::uint32_t(id - m_rows->idBase);
    return m_rows->current[record] != kCdsNoSlot && (!m_useView || viewPosOf(record) < viewSize());
}

void ClientDataSet::gotoBookmark(RecordId id)
{
    checkBrowseMode();
    if (!bookmarkValid(id)) {
        throw DataSetError(QStringLiteral("Registro no encontrado"));
    }
    m_pos = qsizetype(viewPosOf(std::uint32_t(id - m_rows->idBase)));
    m_bof = false;
    m_eof = false;
    afterScroll();
}

std::size_t ClientDataSet::orderPosOf(std::uint32_t record) const
{
    if (!m_useView && hasCurrentRow() && m_rows->order[std::size_t(m_pos)] == record) {
        return std::size_t(m_pos);
    }
    const auto it = std::find(m_rows->order.begin(), m_rows->order.end(), record);
    Q_ASSERT(it != m_rows->order.end());
    return std::size_t(it - m_rows->order.begin());
}

void ClientDataSet::removeFromOrder(std::uint32_t record, std::size_t pos)
{
    Q_ASSERT(m_rows->order[pos] == record);
    m_rows->order.erase(m_rows->order.begin() + qsizetype(pos));
}

// ---- search -------------------------------------------------------------------------------

std::vector<Field *> ClientDataSet::fieldList(const QString &names) const
{
    std::vector<Field *> out;
    for (const QString &part : names.split(QLatin1Char(';'))) {
        const QString name = part.trimmed();
        if (!name.isEmpty()) {
            out.push_back(&field(name));
        }
    }
    return out;
}

bool ClientDataSet::locate(const QString &keyField, const OleVariant &value, LocateOptions options)
{
    return locate(keyField, QList<OleVariant>{value}, options);
}

bool ClientDataSet::locate(const QString &keyFields, const QList<OleVariant> &values, LocateOptions options)
{
    return locateWith(
        keyFields, values.size(),
        [&values](Field &f, ColumnStore &probe, qsizetype i, QString *wholeText) {
            const OleVariant &v = values[i];
            f.storeOle(probe, 0, v);
            if (!v.isArray() &&
                (v.basicType() == varOleStr || v.basicType() == varString || v.basicType() == varUString)) {
                *wholeText = v.toString();
            }
        },
        options);
}

bool ClientDataSet::locateQt(const QString &keyFields, const QVariantList &values, LocateOptions options)
{
    return locateWith(
        keyFields, values.size(),
        [&values](Field &f, ColumnStore &probe, qsizetype i, QString *wholeText) {
            f.storeVariant(probe, 0, values[i]);
            if (values[i].typeId() == QMetaType::QString) {
                *wholeText = values[i].toString();
            }
        },
        options);
}

bool ClientDataSet::locateWith(const QString &keyFields, qsizetype count, const LocateStore &put,
                               LocateOptions options)
{
    checkBrowseMode();
    const std::vector<Field *> fields = fieldList(keyFields);
    if (fields.empty() || fields.size() != std::size_t(count)) {
        throw DataSetError(
            QStringLiteral("El número de valores no coincide con el de campos de la búsqueda"));
    }
    // The values are converted once, through the fields' own setters, into a one-row store.
    ColumnStore &probe = locateProbe();
    std::vector<CdsLocateKey> keys;
    keys.reserve(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        Field &f = *fields[i];
        if (f.fieldKind() != FieldKind::Data) {
            throw DataSetError(QStringLiteral("No se puede buscar por el campo '%1'").arg(f.fieldName()));
        }
        probe.resetToNullSlot();
        QString wholeText;
        put(f, probe, qsizetype(i), &wholeText);
        CdsLocateKey key;
        key.column = f.m_column;
        key.kind = probe.kind(key.column);
        key.isNull = probe.isNull(key.column, 0);
        if (!key.isNull) {
            switch (key.kind) {
            case StorageKind::Int32:
                key.integer = probe.int32At(key.column, 0);
                break;
            case StorageKind::Int64:
                key.integer = probe.int64At(key.column, 0);
                break;
            case StorageKind::Double:
                key.real = probe.doubleAt(key.column, 0);
                break;
            case StorageKind::Bool:
                key.boolean = probe.boolAt(key.column, 0);
                break;
            case StorageKind::Text:
            case StorageKind::Bytes:
                key.bytes = std::string(probe.bytesAt(key.column, 0));
                break;
            }
            // A text is looked for whole, never cut to the field's size as a stored value is.
            if (key.kind == StorageKind::Text && !wholeText.isNull()) {
                key.bytes = wholeText.toStdString();
            }
        }
        if (key.kind == StorageKind::Text) {
            key.partial = options.partialKey;
            key.caseInsensitive = options.caseInsensitive;
            if (key.caseInsensitive) {
                const QString text = QString::fromUtf8(key.bytes.data(), qsizetype(key.bytes.size()));
                key.folded = text.toCaseFolded();
                key.asciiFolded = CdsLocateKey::isAscii(key.bytes);
                if (key.asciiFolded) {
                    for (char &ch : key.bytes) {
                        ch = CdsLocateKey::lowerAscii(ch);
                    }
                }
            }
        }
        keys.push_back(std::move(key));
    }
    const std::size_t size = viewSize();
    const std::uint32_t *rows = m_useView ? m_view.data() : m_rows->order.data();
    const Slot *current = m_rows->current.data();
    std::size_t found = size;
    const CdsLocateKey &k0 = keys.front();
    // The common searches, one exact key, scan the raw column.
    if (keys.size() == 1 && !k0.isNull && k0.kind == StorageKind::Text && !k0.partial &&
        !k0.caseInsensitive && m_rows->store.isShared(k0.column)) {
        // Shared texts: the key's code, looked up once, against the codes.
        const int code = m_rows->store.sharedCode(k0.column, k0.bytes);
        const std::uint64_t *nulls = m_rows->store.nullBits(k0.column);
        const std::uint16_t *codes = m_rows->store.codeData(k0.column);
        for (std::size_t pos = 0; code >= 0 && pos < size; ++pos) {
            const Slot s = current[rows[pos]];
            if (codes[s] == code && ((nulls[s >> 6] >> (s & 63)) & 1u) == 0) {
                found = pos;
                break;
            }
        }
    } else if (keys.size() == 1 && !k0.isNull && k0.kind == StorageKind::Text && !k0.partial &&
               !k0.caseInsensitive) {
        const std::uint64_t *nulls = m_rows->store.nullBits(k0.column);
        const std::uint32_t *offsets = m_rows->store.offsetData(k0.column);
        const char *bytes = m_rows->store.byteData(k0.column);
        const std::size_t n = k0.bytes.size();
        const char *want = k0.bytes.data();
        for (std::size_t pos = 0; pos < size; ++pos) {
            const Slot s = current[rows[pos]];
            const std::uint32_t start = offsets[s];
            if (offsets[s + 1] - start == n && ((nulls[s >> 6] >> (s & 63)) & 1u) == 0 &&
                (n == 0 || std::memcmp(bytes + start, want, n) == 0)) {
                found = pos;
                break;
            }
        }
    } else if (keys.size() == 1 && !k0.isNull && k0.kind == StorageKind::Int32) {
        const std::uint64_t *nulls = m_rows->store.nullBits(k0.column);
        const std::int32_t *values = m_rows->store.int32Data(k0.column);
        for (std::size_t pos = 0; pos < size; ++pos) {
            const Slot s = current[rows[pos]];
            if (values[s] == k0.integer && ((nulls[s >> 6] >> (s & 63)) & 1u) == 0) {
                found = pos;
                break;
            }
        }
    } else {
        for (std::size_t pos = 0; pos < size && found == size; ++pos) {
            const Slot slot = current[rows[pos]];
            bool all = true;
            for (const CdsLocateKey &k : keys) {
                if (!k.matches(m_rows->store, slot)) {
                    all = false;
                    break;
                }
            }
            if (all) {
                found = pos;
            }
        }
    }
    if (found < size) {
        m_pos = qsizetype(found);
        m_bof = false;
        m_eof = false;
        afterScroll();
        return true;
    }
    return false;
}

// ---- filter -------------------------------------------------------------------------------

std::size_t ClientDataSet::viewPosOf(std::uint32_t record) const
{
    if (hasCurrentRow() && viewAt(std::size_t(m_pos)) == record) {
        return std::size_t(m_pos);
    }
    const std::vector<std::uint32_t> &rows = m_useView ? m_view : m_rows->order;
    return std::size_t(std::find(rows.begin(), rows.end(), record) - rows.begin());
}

bool ClientDataSet::passesFilter(std::uint32_t record)
{
    const Slot slot = m_rows->current[record];
    if (m_rangeActive && !inRange(record)) {
        return false;
    }
    if (!m_filterActive) {
        return true;
    }
    if (!m_filterExpression.accepts(m_rows->store, slot)) {
        return false;
    }
    if (!m_events.onFilterRecord) {
        return true;
    }
    struct EvalGuard
    {
        Slot &target;
        ~EvalGuard() { target = kCdsNoSlot; }
    } guard{m_evalSlot};
    m_evalSlot = slot;
    return m_events.onFilterRecord(*this);
}

void ClientDataSet::rebuildView()
{
    ++m_changeStamp;
    // The view is built in the largest buffer that a view on this thread gave up last, when its
    // size fits, and this one's old buffer is kept for the next if it is larger: a view of a
    // million rows in fresh pages costs more in page faults than filling and sorting it. A buffer
    // is never taken for a view of less than half its size, so no small view holds a large one.
    // The spare buffer keeps its size (its old records are of no use): a sort of the whole
    // natural order then sizes it without writing it, and writes it once, with the sorted
    // records, not with a copy of the order first.
    thread_local std::vector<std::uint32_t> spare;
    if (!m_useView) {
        if (m_view.capacity() >= spare.capacity()) {
            m_view.swap(spare);
        }
        m_view.clear();
        return;
    }
    const std::size_t need = m_rows->order.size();
    std::vector<std::uint32_t> view;
    if (spare.capacity() >= need && spare.capacity() / 2 <= need + 1024) {
        view.swap(spare);
    }
    try {
        if (!m_rangeActive && !m_filterActive && !m_sortKeys.empty()) {
            if (view.capacity() < need) {
                view.clear();
                reserveOnHugePages(view, need);
            }
            view.resize(need);
            sortRecords(view, m_sortKeys, &m_rows->order);
        } else {
            view.clear();
            reserveOnHugePages(view, need);
            if (!m_rangeActive && !m_filterActive) {
                view.assign(m_rows->order.begin(), m_rows->order.end());
            } else {
                for (std::uint32_t r : m_rows->order) {
                    if (passesFilter(r)) {
                        view.push_back(r);
                    }
                }
            }
            if (!m_sortKeys.empty()) {
                sortRecords(view, m_sortKeys);
            }
        }
    } catch (...) {
        if (view.capacity() > spare.capacity()) {
            view.swap(spare);
        }
        throw;
    }
    m_view.swap(view);
    if (view.capacity() > spare.capacity()) {
        view.swap(spare);
    }
}

void ClientDataSet::placeView()
{
    m_useView = m_filterActive || m_rangeActive || !m_sortKeys.empty() || sharesRows();
    rebuildView();
}

void ClientDataSet::updateView()
{
    placeView();
    if (isActive()) {
        notify(DataEvent::DataSetChanged);
    }
}

void ClientDataSet::applyFilter(const QString &text)
{
    checkBrowseMode();
    FilterExpression parsed = FilterExpression::parse(text, *this);
    m_filterExpression = std::move(parsed);
    m_filterActive = true;
    try {
        updateView();
    } catch (...) {
        m_filterActive = false;
        m_filtered = false;
        m_filterExpression = FilterExpression();
        updateView();
        m_pos = isEmpty() ? -1 : 0;
        throw;
    }
}

void ClientDataSet::setFilter(const QString &text)
{
    if (m_filtered && isActive()) {
        applyFilter(text);
        m_filterText = text;
        first();
        return;
    }
    m_filterText = text;
}

void ClientDataSet::setFiltered(bool on)
{
    if (on == m_filtered) {
        return;
    }
    if (!isActive()) {
        m_filtered = on;
        return;
    }
    if (on) {
        applyFilter(m_filterText);
        m_filtered = true;
    } else {
        checkBrowseMode();
        m_filtered = false;
        m_filterActive = false;
        m_filterExpression = FilterExpression();
        updateView();
    }
    first();
}

// ---- indexes --------------------------------------------------------------------------------

namespace {

// The sort key of a fixed-width value: keys in unsigned order are the values in order. Floats map
// to a total order (-0 and +0 alike; a NaN after the infinity of its sign).
std::uint64_t cdsFixedKey(const ColumnStore &store, int column, ColumnStore::Slot s)
{
    switch (store.kind(column)) {
    case StorageKind::Int32:
        return std::uint64_t(std::uint32_t(store.int32At(column, s)) ^ 0x80000000u);
    case StorageKind::Int64:
        return std::uint64_t(store.int64At(column, s)) ^ (std::uint64_t(1) << 63);
    case StorageKind::Double: {
        double d = store.doubleAt(column, s);
        if (d == 0.0) {
            d = 0.0;
        }
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        return (bits >> 63) ? ~bits : bits | (std::uint64_t(1) << 63);
    }
    case StorageKind::Bool:
        return store.boolAt(column, s) ? 1 : 0;
    case StorageKind::Text:
    case StorageKind::Bytes:
        break;
    }
    return 0;
}

// Seven bytes of a text (or of its sort key) from the chunk's start, zero-padded, then one byte:
// how many of the seven the text has, plus one. Texts compare byte by byte, a shorter one first
// when it is the start of the other; so do these keys, chunk after chunk, and 8 in the last byte
// says that the text goes on into the next chunk.
std::uint64_t cdsChunkKey(std::string_view bytes, std::uint32_t chunk)
{
    const std::size_t from = std::size_t(chunk) * 7;
    const std::size_t left = bytes.size() > from ? bytes.size() - from : 0;
    const std::size_t n = left < 7 ? left : 7;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data()) + from;
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < 7; ++i) {
        key = (key << 8) | (i < n ? p[i] : 0u);
    }
    return (key << 8) | std::uint64_t(n + 1);
}

constexpr std::uint64_t kCdsChunkGoesOn = 8;

// One row in a sort: its key at the level being sorted, nulls apart (tier), then the record, by
// which equal rows keep their order.
struct CdsSortItem
{
    std::uint64_t key;
    std::uint32_t tier;
    std::uint32_t record;
};

bool cdsSortItemLess(const CdsSortItem &a, const CdsSortItem &b)
{
    if (a.tier != b.tier) {
        return a.tier < b.tier;
    }
    if (a.key != b.key) {
        return a.key < b.key;
    }
    return a.record < b.record;
}

// Sorts items already in record order by tier and key, keeping that order among equals. Large
// ranges go by bytes of the key (least significant first), the rest by comparison. The bytes that
// all items share are found first, from the AND and the OR of the keys, and never counted or
// passed over: a key of few values costs one counting pass and one move. (Counting a byte that
// never changes would also be slow in itself: every item adds to the same counter, one add
// waiting for the last.) With mayEndInScratch the sorted items may be left in the scratch instead
// of being copied back (true says they were).
struct CdsKeySpread
{
    std::uint64_t keyAnd = ~std::uint64_t(0);
    std::uint64_t keyOr = 0;
    std::uint32_t tierAnd = ~std::uint32_t(0);
    std::uint32_t tierOr = 0;

    void add(const CdsSortItem &item)
    {
        keyAnd &= item.key;
        keyOr |= item.key;
        tierAnd &= item.tier;
        tierOr |= item.tier;
    }
};

// The caller that made the keys may pass their spread, saving a pass over the items.
bool cdsSortItems(CdsSortItem *items, std::size_t n, std::vector<CdsSortItem> &scratch,
                  bool mayEndInScratch = false, const CdsKeySpread *known = nullptr)
{
    if (n < 2048) {
        std::sort(items, items + n, cdsSortItemLess);
        return false;
    }
    CdsKeySpread spread;
    if (known != nullptr) {
        spread = *known;
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            spread.add(items[i]);
        }
    }
    const std::uint64_t keyDiffers = spread.keyAnd ^ spread.keyOr;
    const bool tierDiffers = ((spread.tierAnd ^ spread.tierOr) & 0xFF) != 0;
    // The bytes that differ, least significant first; 8 is the tier.
    std::array<int, 9> digits{};
    int digitCount = 0;
    for (int d = 0; d < 8; ++d) {
        if (((keyDiffers >> (8 * d)) & 0xFF) != 0) {
            digits[std::size_t(digitCount++)] = d;
        }
    }
    if (tierDiffers) {
        digits[std::size_t(digitCount++)] = 8;
    }
    if (digitCount == 0) {
        return false;
    }
    const auto digitOf = [](int d, const CdsSortItem &item) {
        return d < 8 ? std::size_t((item.key >> (8 * d)) & 0xFF) : std::size_t(item.tier & 0xFF);
    };
    if (scratch.size() < n) {
        reserveOnHugePages(scratch, n);
        scratch.resize(n);
    }
    if (n > 65536 && digitCount > 1) {
        // Too large for the caches: split first by the most significant byte that differs, then
        // each part (sorted as the whole is) mostly fits.
        const int high = digits[std::size_t(digitCount - 1)];
        std::array<std::uint32_t, 257> starts{};
        for (std::size_t i = 0; i < n; ++i) {
            ++starts[digitOf(high, items[i]) + 1];
        }
        for (std::size_t b = 0; b < 256; ++b) {
            starts[b + 1] += starts[b];
        }
        std::array<std::uint32_t, 256> at{};
        std::copy(starts.begin(), starts.end() - 1, at.begin());
        for (std::size_t i = 0; i < n; ++i) {
            scratch[at[digitOf(high, items[i])]++] = items[i];
        }
        std::memcpy(items, scratch.data(), n * sizeof(CdsSortItem));
        for (std::size_t b = 0; b < 256; ++b) {
            if (starts[b + 1] - starts[b] > 1) {
                cdsSortItems(items + starts[b], starts[b + 1] - starts[b], scratch);
            }
        }
        return false;
    }
    std::vector<std::array<std::uint32_t, 256>> counts(static_cast<std::size_t>(digitCount));
    for (auto &c : counts) {
        c.fill(0);
    }
    for (std::size_t i = 0; i < n; ++i) {
        for (int j = 0; j < digitCount; ++j) {
            ++counts[std::size_t(j)][digitOf(digits[std::size_t(j)], items[i])];
        }
    }
    CdsSortItem *from = items;
    CdsSortItem *to = scratch.data();
    for (int j = 0; j < digitCount; ++j) {
        const int d = digits[std::size_t(j)];
        auto &c = counts[std::size_t(j)];
        std::uint32_t at = 0;
        for (auto &slot : c) {
            const std::uint32_t count = slot;
            slot = at;
            at += count;
        }
        for (std::size_t i = 0; i < n; ++i) {
            to[c[digitOf(d, from[i])]++] = from[i];
        }
        std::swap(from, to);
    }
    if (from == items) {
        return false;
    }
    if (mayEndInScratch) {
        return true;
    }
    std::memcpy(items, from, n * sizeof(CdsSortItem));
    return false;
}

// Calls value(j, key) or null(j) for each of count rowSlots, with the 64-bit keys of a fixed-width
// column (cdsFixedKey's, complemented when descending), one loop per kind.
template <typename Value, typename Null>
void cdsEachFixedKey(const ColumnStore &store, int column, bool descending, const ColumnStore::Slot *rowSlots,
                     std::size_t count, Value &&value, Null &&null)
{
    const std::uint64_t flip = descending ? ~std::uint64_t(0) : 0;
    const std::uint64_t *nulls = store.nullBits(column);
    const auto each = [&](auto keyAt) {
        for (std::size_t j = 0; j < count; ++j) {
            const ColumnStore::Slot s = rowSlots[j];
            if ((nulls[s >> 6] >> (s & 63)) & 1u) {
                null(j);
            } else {
                value(j, keyAt(s) ^ flip);
            }
        }
    };
    switch (store.kind(column)) {
    case StorageKind::Int32: {
        const std::int32_t *v = store.int32Data(column);
        each([v](ColumnStore::Slot s) { return std::uint64_t(std::uint32_t(v[s]) ^ 0x80000000u); });
        break;
    }
    case StorageKind::Int64: {
        const std::int64_t *v = store.int64Data(column);
        each([v](ColumnStore::Slot s) { return std::uint64_t(v[s]) ^ (std::uint64_t(1) << 63); });
        break;
    }
    case StorageKind::Double: {
        const double *v = store.doubleData(column);
        each([v](ColumnStore::Slot s) {
            const double d = v[s] == 0.0 ? 0.0 : v[s];
            std::uint64_t bits;
            std::memcpy(&bits, &d, sizeof bits);
            return (bits >> 63) ? ~bits : bits | (std::uint64_t(1) << 63);
        });
        break;
    }
    case StorageKind::Bool: {
        const std::uint8_t *v = store.boolData(column);
        each([v](ColumnStore::Slot s) { return std::uint64_t(v[s] != 0); });
        break;
    }
    case StorageKind::Text:
    case StorageKind::Bytes:
        break;
    }
}

// Words of more bytes than this would not stay in a shared last-level cache until read again.
constexpr std::size_t kCdsStreamBytes = std::size_t(4) << 20;
constexpr std::size_t kWordsToALine = 8;

std::uint64_t *cdsLineAligned(std::uint64_t *words)
{
    const auto address = reinterpret_cast<std::uintptr_t>(words);
    return words + ((64 - address % 64) % 64) / sizeof(std::uint64_t);
}

// Writes one 64-byte line at a 64-byte aligned address without reading it into the caches first.
inline void cdsStreamLine(std::uint64_t *to, const std::uint64_t *line)
{
#if defined(__SSE2__)
    auto *out = reinterpret_cast<__m128i *>(to);
    const auto *in = reinterpret_cast<const __m128i *>(line);
    _mm_stream_si128(out, _mm_load_si128(in));
    _mm_stream_si128(out + 1, _mm_load_si128(in + 1));
    _mm_stream_si128(out + 2, _mm_load_si128(in + 2));
    _mm_stream_si128(out + 3, _mm_load_si128(in + 3));
#else
    std::memcpy(to, line, 64);
#endif
}

// Copies words to a 64-byte aligned address, whole lines past the caches.
void cdsStreamWords(std::uint64_t *to, const std::uint64_t *from, std::size_t count)
{
    std::size_t i = 0;
    for (; i + kWordsToALine <= count; i += kWordsToALine) {
        cdsStreamLine(to + i, from + i);
    }
    std::memcpy(to + i, from + i, (count - i) * sizeof(std::uint64_t));
}

// Copies records to memory past the caches, a whole 64-byte line at a time where the lines are
// whole: written so, a line is not read from memory first. The partial lines at either end are
// written as usual.
void cdsStreamRecords(std::uint32_t *to, const std::uint32_t *from, std::size_t count)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    constexpr std::size_t kRecordsToALine = 64 / sizeof(std::uint32_t);
    const auto address = reinterpret_cast<std::uintptr_t>(to);
    i = std::min(count, ((64 - address % 64) % 64) / sizeof(std::uint32_t));
    std::memcpy(to, from, i * sizeof(std::uint32_t));
    for (; i + kRecordsToALine <= count; i += kRecordsToALine) {
        auto *out = reinterpret_cast<__m128i *>(to + i);
        const auto *in = reinterpret_cast<const __m128i *>(from + i);
        _mm_stream_si128(out, _mm_loadu_si128(in));
        _mm_stream_si128(out + 1, _mm_loadu_si128(in + 1));
        _mm_stream_si128(out + 2, _mm_loadu_si128(in + 2));
        _mm_stream_si128(out + 3, _mm_loadu_si128(in + 3));
    }
#endif
    std::memcpy(to + i, from + i, (count - i) * sizeof(std::uint32_t));
}

// Orders the streamed lines before the words are read again.
inline void cdsStreamFence()
{
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

// Sorts words on their high half, of which the low `bits` bits may differ (the rest are zero),
// keeping the order of equal ones, by digits of at most 12 bits (so that a pass writes to no more
// open buckets than the second-level cache holds lines for), least significant first. Words too
// many for that cache are first split by their highest bits into parts that fit it, and each part
// is then sorted while it is there: one pass over the whole in memory instead of one per digit.
// The caller counts the digits as it makes the words (count), then sorts them (sort).
class CdsWordRadix final
{
public:
    CdsWordRadix(int bits, std::size_t n)
    {
        if (bits == 0) {
            return;
        }
        int low = bits;
        if (n > kFitsInCache) {
            // Parts of about a quarter of what fits, so that uneven ones mostly fit too.
            int split = 1;
            while (split < bits && (n >> split) > kFitsInCache / 4) {
                ++split;
            }
            m_split = split;
            low = bits - split;
        }
        m_low = Digits(low);
        m_counts.assign(m_split > 0 ? std::size_t(1) << m_split : m_low.size(), 0);
        m_chunked = m_split > 0 && n * sizeof(std::uint64_t) > kCdsStreamBytes;
        if (m_chunked) {
            m_parts.resize(std::size_t(1) << m_split);
            m_buffers.resize(m_parts.size());
            m_cursors.resize(m_parts.size());
            for (std::size_t d = 0; d < m_parts.size(); ++d) {
                m_cursors[d] = m_buffers[d].w;
            }
        }
    }

    // Words too many for the caches are not written out in record order and read back to be split:
    // the caller hands each block of words as it makes them (scatterBlock), and they go straight
    // into chunks of their part, a whole line at a time past the caches; each part's chunks are
    // gathered into the cache when it is sorted. The chunks' pool is the first poolWords() of the
    // buffer, the sorted words (when no records take them) go after it.
    bool chunked() const { return m_chunked; }

    std::size_t poolWords(std::size_t n) const
    {
        return m_chunked ? (n / kChunk + m_parts.size() + 1) * kChunk : n;
    }

    void beginChunks(std::uint64_t *pool)
    {
        m_pool = pool;
        m_nextChunk = 0;
    }

    // Each part gathers its words in a buffer of a few lines, aligned to its size, and the buffer
    // goes out whole when the part's cursor reaches its end: one rarely taken branch a word.
    void scatterBlock(const std::uint64_t *words, std::size_t n)
    {
        const int shift = 32 + m_low.bits;
        std::uint64_t **cursors = m_cursors.data();
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint64_t w = words[i];
            const std::size_t d = std::size_t(w >> shift);
            std::uint64_t *c = cursors[d];
            *c++ = w;
            cursors[d] = c;
            if (reinterpret_cast<std::uintptr_t>(c) % sizeof(Buffer) == 0) {
                Part &p = m_parts[d];
                std::uint64_t *to = room(p);
                const std::uint64_t *from = m_buffers[d].w;
                for (std::size_t l = 0; l < kBuffered; l += kWordsToALine) {
                    cdsStreamLine(to + l, from + l);
                }
                p.size += kBuffered;
                cursors[d] = m_buffers[d].w;
            }
        }
    }

    // Writes the parts' last words, short of a buffer.
    void endChunks()
    {
        for (std::size_t d = 0; d < m_parts.size(); ++d) {
            Part &p = m_parts[d];
            const auto fill = std::size_t(m_cursors[d] - m_buffers[d].w);
            if (fill > 0) {
                std::memcpy(room(p), m_buffers[d].w, fill * sizeof(std::uint64_t));
                p.size += fill;
                m_cursors[d] = m_buffers[d].w;
            }
        }
        cdsStreamFence();
    }

    void count(const std::uint64_t *words, std::size_t n)
    {
        if (m_split > 0) {
            const int shift = 32 + m_low.bits;
            std::uint32_t *c = m_counts.data();
            for (std::size_t i = 0; i < n; ++i) {
                ++c[words[i] >> shift];
            }
        } else {
            m_low.count(m_counts.data(), words, n);
        }
    }

    // The counted words are at a, the scratch at b; returns the one that holds the result. With
    // records, the last pass writes only the words' low halves, there, and returns null: the
    // words are then neither written nor read once more.
    const std::uint64_t *sort(std::uint64_t *a, std::uint64_t *b, std::size_t n,
                              std::uint32_t *records = nullptr)
    {
        if (m_split == 0) {
            return m_low.sort(m_counts.data(), a, b, n, records);
        }
        if (m_chunked) {
            return sortChunks(b, records);
        }
        const std::size_t parts = std::size_t(1) << m_split;
        const int shift = 32 + m_low.bits;
        std::vector<std::uint32_t> at(parts + 1, 0);
        for (std::size_t d = 0; d < parts; ++d) {
            at[d + 1] = at[d] + m_counts[d];
        }
        scatter(a, b, n, shift, at);
        // Each part is sorted with a scratch of its own size that stays in the cache from part to
        // part: a scratch in the words' own buffer would be read from memory once more.
        std::size_t largest = 0;
        for (std::size_t d = 0; d < parts; ++d) {
            largest = std::max<std::size_t>(largest, at[d + 1] - at[d]);
        }
        thread_local std::vector<std::uint64_t> partScratch;
        if (partScratch.size() < largest) {
            partScratch.resize(largest);
        }
        std::vector<std::uint32_t> counts(m_low.size());
        for (std::size_t d = 0; d < parts; ++d) {
            const std::size_t begin = at[d];
            const std::size_t size = at[d + 1] - begin;
            if (size == 0) {
                continue;
            }
            std::uint32_t *out = records != nullptr ? records + begin : nullptr;
            std::fill(counts.begin(), counts.end(), 0);
            m_low.count(counts.data(), b + begin, size);
            const std::uint64_t *sorted = m_low.sort(counts.data(), b + begin, partScratch.data(), size, out);
            if (out == nullptr && sorted != b + begin) {
                std::memcpy(b + begin, sorted, size * sizeof(std::uint64_t));
            }
        }
        return records != nullptr ? nullptr : b;
    }

private:
    static constexpr std::size_t kChunk = std::size_t(1) << 12; // words, a multiple of a line

    static constexpr std::size_t kBuffered = 4 * kWordsToALine; // words, a divisor of kChunk

    struct Part
    {
        std::size_t size = 0; // words written to the chunks
        std::vector<std::uint32_t> chunks;
    };

    struct alignas(kBuffered * sizeof(std::uint64_t)) Buffer
    {
        std::uint64_t w[kBuffered];
    };

    // Where the part's next words go: the end of its last chunk, or a new chunk when that is full.
    std::uint64_t *room(Part &p)
    {
        if (p.size % kChunk == 0 && p.size / kChunk == p.chunks.size()) {
            p.chunks.push_back(m_nextChunk++);
        }
        return m_pool + std::size_t(p.chunks.back()) * kChunk + p.size % kChunk;
    }

    // Each part sorted from its chunks, into the records or into out at the part's place: the
    // counting pass reads the chunks into the cache, and the first moving pass reads them there,
    // so the part is never copied together first. The passes' scratch stays in the cache from part
    // to part; so do the part's sorted records, which then go out past the caches (the last pass
    // scatters them over the part's whole range, whose lines would each be read from memory
    // first).
    const std::uint64_t *sortChunks(std::uint64_t *out, std::uint32_t *records)
    {
        std::size_t largest = 0;
        for (const Part &p : m_parts) {
            largest = std::max(largest, p.size);
        }
        thread_local std::vector<std::uint64_t> scratchA;
        thread_local std::vector<std::uint64_t> scratchB;
        thread_local std::vector<std::uint32_t> partRecords;
        if (scratchA.size() < largest) {
            scratchA.resize(largest);
            scratchB.resize(largest);
        }
        if (records != nullptr && partRecords.size() < largest) {
            partRecords.resize(largest);
        }
        std::vector<std::uint32_t> counts(m_low.size());
        std::size_t begin = 0;
        for (const Part &p : m_parts) {
            if (p.size == 0) {
                continue;
            }
            const auto eachWord = [this, &p](auto &&use) {
                for (std::size_t c = 0; c < p.chunks.size(); ++c) {
                    const std::size_t from = c * kChunk;
                    const std::uint64_t *chunk = m_pool + std::size_t(p.chunks[c]) * kChunk;
                    const std::size_t size = std::min(kChunk, p.size - from);
                    for (std::size_t i = 0; i < size; ++i) {
                        use(chunk[i]);
                    }
                }
            };
            std::fill(counts.begin(), counts.end(), 0);
            for (std::size_t c = 0; c < p.chunks.size(); ++c) {
                const std::size_t from = c * kChunk;
                m_low.count(counts.data(), m_pool + std::size_t(p.chunks[c]) * kChunk,
                            std::min(kChunk, p.size - from));
            }
            std::uint32_t *to = records != nullptr ? partRecords.data() : nullptr;
            const std::uint64_t *sorted =
                m_low.sortFrom(counts.data(), eachWord, scratchA.data(), scratchB.data(), p.size, to);
            if (to == nullptr) {
                std::memcpy(out + begin, sorted, p.size * sizeof(std::uint64_t));
            } else {
                cdsStreamRecords(records + begin, to, p.size);
            }
            begin += p.size;
        }
        if (records == nullptr) {
            return out;
        }
        cdsStreamFence();
        return nullptr;
    }

    // Moves each word to its part, from a to b. Words too many for the caches gather in one cache
    // line per part and go out a whole line at a time past the caches, so that the writes neither
    // read the lines they fill first nor crowd out what the parts' sorts read next.
    static void scatter(const std::uint64_t *a, std::uint64_t *b, std::size_t n, int shift,
                        const std::vector<std::uint32_t> &at)
    {
        constexpr std::size_t kLine = kWordsToALine;
        const std::size_t parts = at.size() - 1;
        struct alignas(64) Line
        {
            std::uint64_t w[kLine];
        };
        std::vector<std::size_t> next(at.begin(), at.end() - 1);
        if (n * sizeof(std::uint64_t) <= kCdsStreamBytes) {
            for (std::size_t i = 0; i < n; ++i) {
                const std::uint64_t w = a[i];
                b[next[w >> shift]++] = w;
            }
            return;
        }
        std::vector<Line> lines(parts);
        // The line a word lands in is that of its address: a part's first and last lines may be
        // shared with its neighbours, and are written word by word.
        const auto lane = [b](std::size_t i) {
            return std::size_t(reinterpret_cast<std::uintptr_t>(b + i) / sizeof(std::uint64_t)) % kLine;
        };
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint64_t w = a[i];
            const std::size_t d = std::size_t(w >> shift);
            const std::size_t to = next[d]++;
            const std::size_t l = lane(to);
            lines[d].w[l] = w;
            if (l == kLine - 1) {
                if (to + 1 >= at[d] + kLine) {
                    cdsStreamLine(b + (to + 1 - kLine), lines[d].w);
                } else {
                    for (std::size_t k = at[d]; k <= to; ++k) {
                        b[k] = lines[d].w[lane(k)];
                    }
                }
            }
        }
        for (std::size_t d = 0; d < parts; ++d) {
            const std::size_t end = next[d];
            std::size_t k = end;
            while (k > at[d] && lane(k - 1) != kLine - 1) {
                --k;
            }
            for (; k < end; ++k) {
                b[k] = lines[d].w[lane(k)];
            }
        }
        cdsStreamFence();
    }

    // Words of this many fit in the second-level cache with their scratch.
    static constexpr std::size_t kFitsInCache = 1 << 16;

    // Digits of the low bits of the high half.
    struct Digits
    {
        int bits = 0;
        int passes = 0;
        int width = 0;
        std::uint64_t mask = 0;

        Digits() = default;
        explicit Digits(int lowBits)
            : bits(lowBits)
            , passes(lowBits == 0 ? 0 : (lowBits + kMaxDigit - 1) / kMaxDigit)
            , width(passes == 0 ? 0 : (lowBits + passes - 1) / passes)
            , mask((std::uint64_t(1) << width) - 1)
        {}

        std::size_t size() const { return std::size_t(passes) << width; }

        void count(std::uint32_t *c, const std::uint64_t *words, std::size_t n) const
        {
            const std::size_t buckets = std::size_t(1) << width;
            switch (passes) {
            case 0:
                break;
            case 1:
                for (std::size_t i = 0; i < n; ++i) {
                    ++c[(words[i] >> 32) & mask];
                }
                break;
            case 2:
                for (std::size_t i = 0; i < n; ++i) {
                    ++c[(words[i] >> 32) & mask];
                    ++c[buckets + ((words[i] >> (32 + width)) & mask)];
                }
                break;
            default:
                for (std::size_t i = 0; i < n; ++i) {
                    for (int p = 0; p < passes; ++p) {
                        ++c[(std::size_t(p) << width) + ((words[i] >> (32 + p * width)) & mask)];
                    }
                }
                break;
            }
        }

        const std::uint64_t *sort(std::uint32_t *counts, std::uint64_t *a, std::uint64_t *b, std::size_t n,
                                  std::uint32_t *records) const
        {
            const auto eachWord = [a, n](auto &&use) {
                for (std::size_t i = 0; i < n; ++i) {
                    use(a[i]);
                }
            };
            return sortFrom(counts, eachWord, a, b, n, records);
        }

        // As sort, with the words read by eachWord(use), in their order, until the first pass
        // that moves them: a and b are both scratch then, and a holds the words only if a pass
        // has written them there (or eachWord reads them from a).
        template <typename EachWord>
        const std::uint64_t *sortFrom(std::uint32_t *counts, const EachWord &eachWord, std::uint64_t *a,
                                      std::uint64_t *b, std::size_t n, std::uint32_t *records) const
        {
            // A digit that every word shares moves nothing.
            std::array<bool, 3> moves{};
            int last = -1;
            const std::size_t buckets = std::size_t(1) << width;
            for (int p = 0; p < passes; ++p) {
                const std::uint32_t *c = counts + (std::size_t(p) << width);
                moves[std::size_t(p)] = *std::max_element(c, c + buckets) != n;
                last = moves[std::size_t(p)] ? p : last;
            }
            std::uint64_t *from = nullptr; // null while the words are still eachWord's
            std::uint64_t *to = b;
            for (int p = 0; p <= last; ++p) {
                if (!moves[std::size_t(p)]) {
                    continue;
                }
                std::uint32_t *c = counts + (std::size_t(p) << width);
                const int shift = 32 + p * width;
                std::uint32_t at = 0;
                for (std::size_t d = 0; d < buckets; ++d) {
                    const std::uint32_t k = c[d];
                    c[d] = at;
                    at += k;
                }
                const auto pass = [&](auto &&place) {
                    if (from == nullptr) {
                        eachWord(place);
                    } else {
                        for (std::size_t i = 0; i < n; ++i) {
                            place(from[i]);
                        }
                    }
                };
                if (p == last && records != nullptr) {
                    pass([&](std::uint64_t w) { records[c[(w >> shift) & mask]++] = std::uint32_t(w); });
                    return nullptr;
                }
                pass([&](std::uint64_t w) { to[c[(w >> shift) & mask]++] = w; });
                from = to;
                to = to == b ? a : b;
            }
            if (from == nullptr) {
                // No pass moved them: they go out in their order.
                std::size_t i = 0;
                if (records != nullptr) {
                    eachWord([&](std::uint64_t w) { records[i++] = std::uint32_t(w); });
                    return nullptr;
                }
                eachWord([&](std::uint64_t w) { a[i++] = w; });
                return a;
            }
            return from;
        }
    };

    static constexpr int kMaxDigit = 12;
    int m_split = 0; // the highest bits that split the words first
    Digits m_low;    // the rest
    std::vector<std::uint32_t> m_counts;
    bool m_chunked = false;
    std::vector<Part> m_parts;
    std::vector<Buffer> m_buffers;
    std::vector<std::uint64_t *> m_cursors;
    std::uint64_t *m_pool = nullptr;
    std::uint32_t m_nextChunk = 0;
};

// The distinct texts of part of a column, each numbered in the order it first appears: open
// addressing on the cells' hashes.
class CdsTextDictionary final
{
public:
    CdsTextDictionary()
        : m_table(1024, Entry{0, kFree})
    {}

    std::uint32_t add(std::string_view text, std::uint64_t hash)
    {
        std::size_t mask = m_table.size() - 1;
        std::size_t i = std::size_t((hash * 0x9E3779B97F4A7C15ull) >> 24) & mask;
        while (m_table[i].id != kFree) {
            if (m_table[i].hash == hash && texts[m_table[i].id] == text) {
                return m_table[i].id;
            }
            i = (i + 1) & mask;
        }
        const auto id = std::uint32_t(texts.size());
        texts.push_back(text);
        m_table[i] = {hash, id};
        if (texts.size() * 2 > m_table.size()) {
            std::vector<Entry> bigger(m_table.size() * 2, Entry{0, kFree});
            mask = bigger.size() - 1;
            for (const Entry &e : m_table) {
                if (e.id != kFree) {
                    std::size_t j = std::size_t((e.hash * 0x9E3779B97F4A7C15ull) >> 24) & mask;
                    while (bigger[j].id != kFree) {
                        j = (j + 1) & mask;
                    }
                    bigger[j] = e;
                }
            }
            m_table = std::move(bigger);
        }
        return id;
    }

    std::vector<std::string_view> texts;

private:
    struct Entry
    {
        std::uint64_t hash;
        std::uint32_t id;
    };
    static constexpr std::uint32_t kFree = 0xFFFFFFFFu;
    std::vector<Entry> m_table;
};

} // namespace

int ClientDataSet::compareSortCells(const SortKey &key, const ColumnStore &a, Slot sa, const ColumnStore &b,
                                    Slot sb)
{
    const int column = key.column;
    const bool na = a.isNull(column, sa);
    const bool nb = b.isNull(column, sb);
    if (na || nb) {
        return int(nb) - int(na);
    }
    switch (a.kind(column)) {
    case StorageKind::Text:
        if (key.text != TextOrder::CodePoint) {
            return SpanishCollation::compare(a.bytesAt(column, sa), b.bytesAt(column, sb),
                                             key.text == TextOrder::SpanishCaseInsensitive
                                                 ? SpanishCollation::Case::Insensitive
                                                 : SpanishCollation::Case::Sensitive);
        }
        [[fallthrough]];
    case StorageKind::Bytes: {
        const int c = a.bytesAt(column, sa).compare(b.bytesAt(column, sb));
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case StorageKind::Int32:
    case StorageKind::Int64:
    case StorageKind::Double:
    case StorageKind::Bool:
        break;
    }
    const std::uint64_t x = cdsFixedKey(a, column, sa);
    const std::uint64_t y = cdsFixedKey(b, column, sb);
    return x < y ? -1 : (y < x ? 1 : 0);
}

std::vector<ClientDataSet::SortKey> ClientDataSet::resolveSortKeys(const IndexDef &def) const
{
    std::vector<SortKey> keys;
    const std::vector<Field *> desc = fieldList(def.descFields);
    const std::vector<Field *> caseless = fieldList(def.caseInsFields);
    for (Field *f : fieldList(def.fields)) {
        if (f->fieldKind() != FieldKind::Data) {
            throw DataSetError(QStringLiteral("No se puede ordenar por el campo '%1'").arg(f->fieldName()));
        }
        const bool d = def.descending || std::find(desc.begin(), desc.end(), f) != desc.end();
        TextOrder text = TextOrder::CodePoint;
        if (!def.codePoint) {
            const bool ci =
                def.caseInsensitive || std::find(caseless.begin(), caseless.end(), f) != caseless.end();
            text = ci ? TextOrder::SpanishCaseInsensitive : TextOrder::Spanish;
        }
        keys.push_back({f->storeColumn(), d, text});
    }
    return keys;
}

std::vector<ClientDataSet::SortKey> ClientDataSet::currentSortKeys() const
{
    if (!m_indexName.isEmpty()) {
        for (const IndexDef &d : m_indexDefs) {
            if (d.name.compare(m_indexName, Qt::CaseInsensitive) == 0) {
                return resolveSortKeys(d);
            }
        }
        throw DataSetError(QStringLiteral("No se encontró el índice '%1'").arg(m_indexName));
    }
    IndexDef byNames;
    byNames.fields = m_indexFieldNames;
    byNames.codePoint = true;
    return resolveSortKeys(byNames);
}

// Sorting goes by levels: the rows are sorted on a 64-bit key of the first index field (a fixed
// value whole, seven bytes of a text), then each run of rows with equal keys on the next key (the
// text's next bytes, or the next field), and so on, so that every level reads each row's cells
// once, in record order, and the sorts themselves move only keys. Spanish texts are sorted by
// their collation sort keys, made once per row. The result is exactly recordLess's order.
void ClientDataSet::sortRecords(std::vector<std::uint32_t> &records, const std::vector<SortKey> &keys,
                                const std::vector<std::uint32_t> *source) const
{
    const ColumnStore &store = m_rows->store;
    const std::vector<Slot> &current = m_rows->current;
    const std::size_t n = records.size();
    Q_ASSERT(source == nullptr || source->size() == n);
    // The records are read from the source until they are needed in records: the words' pass
    // reads them straight from there, and records is then written once, with the sorted ones.
    const std::uint32_t *input = source != nullptr ? source->data() : records.data();
    const auto takeSource = [&] {
        if (input != records.data()) {
            std::copy(input, input + n, records.begin());
            input = records.data();
        }
    };
    if (n < 2 || keys.empty()) {
        takeSource();
        return;
    }
    // The items and the radix passes' scratch stay with the thread from sort to sort: fresh pages
    // for them would cost more than sorting a large view.
    thread_local std::vector<CdsSortItem> itemBuffer;
    thread_local std::vector<CdsSortItem> scratch;
    std::vector<CdsSortItem> &items = itemBuffer;
    struct Level
    {
        std::size_t begin;
        std::size_t end;
        std::uint32_t key;
        std::uint32_t chunk;
    };
    std::vector<Level> levels;
    bool recordsPending = false;

    // Leading fixed-width keys whose values together span at most 32 bits (a status, a year, a
    // small number) are packed above each record number in one 64-bit word, and the words sorted
    // as they are: half an item's bytes per pass, and the rows read once per key, in record order.
    // Each key's bits are those that differ among its values (nulls apart), below one bit for
    // nulls when it has both; the words of equal keys keep the record order. Keys that do not fit
    // go on by levels within the runs of equal packed keys.
    struct PackedField
    {
        int lo;    // the lowest key bit that differs
        int width; // from there to the highest
        int tier;  // 1 when the field has nulls and values
        int at;    // where its bits go in the word
    };
    struct Spread
    {
        std::uint64_t keyAnd = ~std::uint64_t(0);
        std::uint64_t keyOr = 0;
        bool anyValue = false;
        bool anyNull = false;

        PackedField field() const
        {
            const std::uint64_t differs = anyValue ? keyAnd ^ keyOr : 0;
            const int lo = differs != 0 ? std::countr_zero(differs) : 0;
            const int width = differs != 0 ? 64 - std::countl_zero(differs) - lo : 0;
            return PackedField{lo, width, int(anyValue && anyNull), 0};
        }
    };
    // The bits of each key are guessed from a sample of rows spread over the view, and the pass
    // that packs the words checks them on every row: where a key had values outside them (or
    // nulls the sample missed), or the records were out of order, the words are packed again with
    // what that pass saw. A sort reads the rows once for the words as a rule, twice at worst.
    constexpr std::size_t kBlock = 2048;
    std::array<Slot, kBlock> rowSlots;
    std::size_t candidates = 0;
    while (candidates < keys.size() && store.kind(keys[candidates].column) != StorageKind::Text &&
           store.kind(keys[candidates].column) != StorageKind::Bytes) {
        ++candidates;
    }
    std::vector<Spread> spreads(candidates);
    {
        const std::size_t samples = candidates == 0 ? 0 : std::min<std::size_t>(n, 1024);
        for (std::size_t j = 0; j < samples; ++j) {
            rowSlots[j] = current[input[j * n / samples]];
        }
        for (std::size_t k = 0; k < candidates; ++k) {
            Spread &sp = spreads[k];
            cdsEachFixedKey(
                store, keys[k].column, keys[k].descending, rowSlots.data(), samples,
                [&sp](std::size_t, std::uint64_t key) {
                    sp.keyAnd &= key;
                    sp.keyOr |= key;
                    sp.anyValue = true;
                },
                [&sp](std::size_t) { sp.anyNull = true; });
        }
    }
    // The leading keys that fit together, and where each one's bits go.
    std::vector<PackedField> fields;
    int packedBits = 0;
    const auto layOut = [&]() {
        fields.clear();
        packedBits = 0;
        for (const Spread &sp : spreads) {
            const PackedField f = sp.field();
            if (packedBits + f.width + f.tier > 32) {
                break;
            }
            fields.push_back(f);
            packedBits += f.width + f.tier;
        }
        int below = packedBits;
        for (PackedField &f : fields) {
            below -= f.width + f.tier;
            f.at = 32 + below;
        }
    };
    layOut();
    // The words are sorted by digits only in record order; a sort by comparison takes them in any
    // order, the record breaking ties.
    const bool byDigits = n >= 2048;
    thread_local std::vector<std::uint64_t> wordBuffer;
    // Words too many to stay in the caches are made in a block that does, and written out past
    // them: the big buffer's lines are then never read before they are filled.
    const bool streamWords = n * sizeof(std::uint64_t) > kCdsStreamBytes;
    alignas(64) std::array<std::uint64_t, kBlock> block;
    std::uint64_t *words = nullptr;
    std::optional<CdsWordRadix> radix;
    std::size_t poolWords = n;
    for (int pass = 0; !fields.empty(); ++pass) {
        radix.emplace(byDigits ? packedBits : 0, n);
        poolWords = radix->poolWords(n);
        if (wordBuffer.size() < poolWords + n + kWordsToALine) {
            wordBuffer.clear();
            reserveOnHugePages(wordBuffer, poolWords + n + kWordsToALine);
            wordBuffer.resize(poolWords + n + kWordsToALine);
        }
        words = cdsLineAligned(wordBuffer.data());
        if (radix->chunked()) {
            radix->beginChunks(words);
        }
        std::vector<Spread> seen(fields.size());
        bool inOrder = true;
        for (std::size_t from = 0; from < n; from += kBlock) {
            const std::size_t count = std::min(kBlock, n - from);
            std::uint64_t *w = streamWords ? block.data() : words + from;
            for (std::size_t j = 0; j < count; ++j) {
                rowSlots[j] = current[input[from + j]];
                w[j] = input[from + j];
                inOrder &= from + j == 0 || input[from + j - 1] < input[from + j];
            }
            for (std::size_t k = 0; k < fields.size(); ++k) {
                const PackedField f = fields[k];
                const std::uint64_t mask = (std::uint64_t(1) << f.width) - 1;
                const std::uint64_t tierBit = std::uint64_t(f.tier) << f.width;
                const std::uint64_t valueMark = keys[k].descending ? 0 : tierBit;
                const std::uint64_t nullMark = keys[k].descending ? tierBit : 0;
                // Kept apart from the spread until the block ends, so that they can stay in
                // registers while the words are written.
                std::uint64_t keyAnd = ~std::uint64_t(0);
                std::uint64_t keyOr = 0;
                std::size_t nulls = 0;
                cdsEachFixedKey(
                    store, keys[k].column, keys[k].descending, rowSlots.data(), count,
                    [&](std::size_t j, std::uint64_t key) {
                        keyAnd &= key;
                        keyOr |= key;
                        w[j] |= (((key >> f.lo) & mask) | valueMark) << f.at;
                    },
                    [&](std::size_t j) {
                        ++nulls;
                        w[j] |= nullMark << f.at;
                    });
                Spread &sp = seen[k];
                sp.keyAnd &= keyAnd;
                sp.keyOr |= keyOr;
                sp.anyValue = sp.anyValue || nulls < count;
                sp.anyNull = sp.anyNull || nulls > 0;
            }
            if (radix->chunked()) {
                radix->scatterBlock(w, count);
                continue;
            }
            radix->count(w, count);
            if (streamWords) {
                cdsStreamWords(words + from, w, count);
            }
        }
        if (radix->chunked()) {
            radix->endChunks();
        } else if (streamWords) {
            cdsStreamFence();
        }
        bool fits = true;
        for (std::size_t k = 0; k < fields.size(); ++k) {
            const PackedField &f = fields[k];
            const Spread &sp = seen[k];
            const std::uint64_t differs = sp.anyValue ? sp.keyAnd ^ sp.keyOr : 0;
            const std::uint64_t held = ((std::uint64_t(1) << f.width) - 1) << f.lo;
            fits = fits && (differs & ~held) == 0 && (f.tier != 0 || !(sp.anyValue && sp.anyNull));
        }
        const bool ordered = inOrder || !byDigits;
        // (A second pass packs with what the first one saw of every row: it always fits.)
        if ((fits && ordered) || pass == 1) {
            Q_ASSERT(fits && ordered);
            break;
        }
        // Packed again with what this pass saw (keys wider than the sample said may no longer
        // fit, and then go by levels).
        if (!ordered) {
            takeSource();
            std::sort(records.begin(), records.end());
        }
        if (!fits) {
            spreads.assign(seen.begin(), seen.end());
            layOut();
        }
    }
    if (!fields.empty()) {
        const bool complete = fields.size() == keys.size();
        const std::uint64_t *sorted = words;
        if (byDigits) {
            sorted = radix->sort(words, words + poolWords, n, complete ? records.data() : nullptr);
        } else {
            std::sort(words, words + n);
        }
        if (complete) {
            if (!byDigits) {
                for (std::size_t i = 0; i < n; ++i) {
                    records[i] = std::uint32_t(words[i]);
                }
            }
            return;
        }
        reserveOnHugePages(items, n);
        items.resize(n);
        for (std::size_t i = 0; i < n;) {
            const std::uint64_t packed = sorted[i] >> 32;
            std::size_t j = i;
            for (; j < n && sorted[j] >> 32 == packed; ++j) {
                items[j] = {0, 0, std::uint32_t(sorted[j])};
            }
            if (j - i > 1) {
                levels.push_back({i, j, std::uint32_t(fields.size()), 0});
            }
            i = j;
        }
    } else {
        takeSource();
        reserveOnHugePages(items, n);
        items.resize(n);
        levels.push_back({0, n, 0, 0});
        // Records in order and a first key of fixed width: the first level puts each record in its
        // item as it makes the key, in the same pass.
        const StorageKind firstKind = store.kind(keys.front().column);
        recordsPending = firstKind != StorageKind::Text && firstKind != StorageKind::Bytes &&
                         std::is_sorted(records.begin(), records.end());
        if (!recordsPending) {
            for (std::size_t i = 0; i < n; ++i) {
                items[i] = {0, 0, records[i]};
            }
            if (!std::is_sorted(records.begin(), records.end())) {
                std::sort(items.begin(), items.end(),
                          [](const CdsSortItem &a, const CdsSortItem &b) { return a.record < b.record; });
            }
        }
    }

    // Collation sort keys of a Spanish-order text field, by record, made when a level first needs them.
    struct CollationKeys
    {
        std::vector<std::size_t> start;
        std::vector<std::uint32_t> length;
        std::string bytes;
    };
    std::vector<CollationKeys> collation(keys.size());
    const auto keyBytes = [&](std::size_t k, std::uint32_t record, Slot s) -> std::string_view {
        const SortKey &sk = keys[k];
        if (store.kind(sk.column) != StorageKind::Text || sk.text == TextOrder::CodePoint) {
            return store.bytesAt(sk.column, s);
        }
        CollationKeys &keys = collation[k];
        if (keys.start.empty()) {
            keys.start.assign(current.size(), std::size_t(-1));
            keys.length.assign(current.size(), 0);
        }
        if (keys.start[record] == std::size_t(-1)) {
            const std::size_t from = keys.bytes.size();
            SpanishCollation::appendSortKey(store.bytesAt(sk.column, s),
                                            sk.text == TextOrder::SpanishCaseInsensitive
                                                ? SpanishCollation::Case::Insensitive
                                                : SpanishCollation::Case::Sensitive,
                                            keys.bytes);
            keys.start[record] = from;
            keys.length[record] = std::uint32_t(keys.bytes.size() - from);
        }
        return std::string_view(keys.bytes.data() + keys.start[record], keys.length[record]);
    };

    // Texts that repeat (codes, or the name in each of an employee's rows) are sorted once each:
    // every row's key becomes the rank of its text among the distinct ones, final for the field.
    // False, with the keys to be made again, when most texts are distinct.
    const auto rankTexts = [&](std::size_t begin, std::size_t end, const SortKey &sk,
                               std::uint32_t valueTier) {
        const int column = sk.column;
        const std::size_t count = end - begin;
        {
            // A sample spread over the rows tells whether texts repeat: among 4 096 rows of texts
            // that never repeat, hardly any two are alike.
            constexpr std::size_t kSample = 4096;
            CdsTextDictionary sample;
            std::size_t taken = 0;
            for (std::size_t j = 0; j < kSample && j < count; ++j) {
                const Slot s = current[items[begin + j * count / std::min(kSample, count)].record];
                if (!store.isNull(column, s)) {
                    sample.add(store.bytesAt(column, s), store.cellHash(column, s));
                    ++taken;
                }
            }
            if (sample.texts.size() * 10 > taken * 9) {
                return false;
            }
        }
        CdsTextDictionary dict;
        for (std::size_t i = begin; i < end; ++i) {
            CdsSortItem &item = items[i];
            const Slot s = current[item.record];
            if (store.isNull(column, s)) {
                item.key = 0;
                item.tier = 1 - valueTier;
                continue;
            }
            item.key = dict.add(store.bytesAt(column, s), store.cellHash(column, s));
            item.tier = valueTier;
            if (dict.texts.size() > 4096 && dict.texts.size() * 2 > count) {
                return false;
            }
        }
        const std::size_t u = dict.texts.size();
        std::vector<std::string_view> sortBytes = dict.texts;
        std::string collationKeys;
        if (store.kind(column) == StorageKind::Text && sk.text != TextOrder::CodePoint) {
            std::vector<std::size_t> ends(u);
            for (std::size_t t = 0; t < u; ++t) {
                SpanishCollation::appendSortKey(dict.texts[t],
                                                sk.text == TextOrder::SpanishCaseInsensitive
                                                    ? SpanishCollation::Case::Insensitive
                                                    : SpanishCollation::Case::Sensitive,
                                                collationKeys);
                ends[t] = collationKeys.size();
            }
            for (std::size_t t = 0; t < u; ++t) {
                const std::size_t from = t == 0 ? 0 : ends[t - 1];
                sortBytes[t] = std::string_view(collationKeys.data() + from, ends[t] - from);
            }
        }
        std::vector<std::uint32_t> byOrder(u);
        for (std::size_t t = 0; t < u; ++t) {
            byOrder[t] = std::uint32_t(t);
        }
        std::sort(byOrder.begin(), byOrder.end(),
                  [&sortBytes](std::uint32_t a, std::uint32_t b) { return sortBytes[a] < sortBytes[b]; });
        std::vector<std::uint64_t> rank(u);
        std::uint64_t r = 0;
        for (std::size_t j = 0; j < u; ++j) {
            if (j > 0 && sortBytes[byOrder[j - 1]] != sortBytes[byOrder[j]]) {
                ++r;
            }
            rank[byOrder[j]] = r;
        }
        for (std::size_t i = begin; i < end; ++i) {
            CdsSortItem &item = items[i];
            if (item.tier == valueTier) {
                item.key = sk.descending ? ~rank[item.key] : rank[item.key];
            }
        }
        return true;
    };

    while (!levels.empty()) {
        const Level level = levels.back();
        levels.pop_back();
        const SortKey &sk = keys[level.key];
        const int column = sk.column;
        const bool bytesKind =
            store.kind(column) == StorageKind::Text || store.kind(column) == StorageKind::Bytes;
        const std::uint32_t valueTier = sk.descending ? 0 : 1;
        const bool ranked = bytesKind && level.chunk == 0 && level.end - level.begin >= 2048 &&
                            rankTexts(level.begin, level.end, sk, valueTier);
        CdsKeySpread spread;
        for (std::size_t i = level.begin; i < level.end && !ranked; ++i) {
            CdsSortItem &item = items[i];
            if (recordsPending) {
                item.record = records[i];
            }
            const Slot s = current[item.record];
            if (store.isNull(column, s)) {
                item.key = 0;
                item.tier = 1 - valueTier;
            } else {
                const std::uint64_t key = bytesKind
                                              ? cdsChunkKey(keyBytes(level.key, item.record, s), level.chunk)
                                              : cdsFixedKey(store, column, s);
                item.key = sk.descending ? ~key : key;
                item.tier = valueTier;
            }
            spread.add(item);
        }
        recordsPending = false;
        // A sort of all the items may leave them in the scratch, which then becomes the items.
        const bool whole = level.begin == 0 && level.end == n;
        if (cdsSortItems(items.data() + level.begin, level.end - level.begin, scratch, whole,
                         ranked ? nullptr : &spread)) {
            std::swap(itemBuffer, scratch);
        }
        for (std::size_t i = level.begin; i < level.end;) {
            std::size_t j = i + 1;
            while (j < level.end && items[j].key == items[i].key && items[j].tier == items[i].tier) {
                ++j;
            }
            if (j - i > 1) {
                const std::uint64_t raw = sk.descending ? ~items[i].key : items[i].key;
                if (bytesKind && !ranked && items[i].tier == valueTier && (raw & 0xFF) == kCdsChunkGoesOn) {
                    levels.push_back({i, j, level.key, level.chunk + 1});
                } else if (level.key + 1 < keys.size()) {
                    levels.push_back({i, j, level.key + 1, 0});
                }
            }
            i = j;
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        records[i] = items[i].record;
    }
}

bool ClientDataSet::recordLess(std::uint32_t a, std::uint32_t b) const
{
    const Slot sa = m_rows->current[a];
    const Slot sb = m_rows->current[b];
    for (const SortKey &k : m_sortKeys) {
        const int c = compareSortCells(k, m_rows->store, sa, m_rows->store, sb);
        if (c != 0) {
            return k.descending ? c > 0 : c < 0;
        }
    }
    return a < b;
}

int ClientDataSet::dataColumnOf(const Field &field) const
{
    checkActive();
    if (&field.dataSet() != this || field.fieldKind() != FieldKind::Data) {
        throw DataSetError(
            QStringLiteral("El campo '%1' no es un campo de datos de este data set").arg(field.fieldName()));
    }
    return field.storeColumn();
}

std::vector<int> ClientDataSet::valueRunStarts(const Field &field) const
{
    const int column = dataColumnOf(field);
    const ColumnStore &store = m_rows->store;
    const std::vector<Slot> &current = m_rows->current;
    std::vector<int> starts;
    const std::size_t size = viewSize();
    Slot previous = ColumnStore::kNoSlot;
    for (std::size_t pos = 0; pos < size; ++pos) {
        const Slot slot = current[viewAt(pos)];
        if (pos == 0 || !ColumnStore::sameCell(store, column, previous, store, column, slot)) {
            starts.push_back(int(pos));
        }
        previous = slot;
    }
    return starts;
}

std::vector<int> ClientDataSet::distinctValueRows(const Field &field) const
{
    const int column = dataColumnOf(field);
    const ColumnStore &store = m_rows->store;
    const std::vector<Slot> &current = m_rows->current;
    // Open addressing on the cells' hashes: the table holds the distinct values seen so far,
    // as the view position of their first row.
    struct Entry
    {
        std::uint64_t hash;
        std::uint32_t pos;
    };
    constexpr std::uint32_t kFree = 0xFFFFFFFFu;
    std::vector<Entry> table(64, Entry{0, kFree});
    std::size_t used = 0;
    std::vector<std::uint32_t> firsts;
    const std::size_t size = viewSize();
    for (std::size_t pos = 0; pos < size; ++pos) {
        const Slot slot = current[viewAt(pos)];
        if (store.isNull(column, slot)) {
            continue;
        }
        const std::uint64_t h = store.cellHash(column, slot);
        std::size_t mask = table.size() - 1;
        std::size_t i = std::size_t(h * 0x9E3779B97F4A7C15ull >> 20) & mask;
        bool seen = false;
        while (table[i].pos != kFree) {
            if (table[i].hash == h &&
                ColumnStore::sameCell(store, column, slot, store, column, current[viewAt(table[i].pos)])) {
                seen = true;
                break;
            }
            i = (i + 1) & mask;
        }
        if (seen) {
            continue;
        }
        table[i] = {h, std::uint32_t(pos)};
        firsts.push_back(std::uint32_t(pos));
        if (++used * 2 > table.size()) {
            std::vector<Entry> bigger(table.size() * 2, Entry{0, kFree});
            mask = bigger.size() - 1;
            for (const Entry &e : table) {
                if (e.pos != kFree) {
                    std::size_t j = std::size_t(e.hash * 0x9E3779B97F4A7C15ull >> 20) & mask;
                    while (bigger[j].pos != kFree) {
                        j = (j + 1) & mask;
                    }
                    bigger[j] = e;
                }
            }
            table = std::move(bigger);
        }
    }
    // Sorted as records, then back to view positions.
    std::vector<std::uint32_t> records;
    records.reserve(firsts.size());
    std::unordered_map<std::uint32_t, std::uint32_t> posOf;
    posOf.reserve(firsts.size());
    for (std::uint32_t pos : firsts) {
        records.push_back(viewAt(pos));
        posOf.emplace(records.back(), pos);
    }
    const SortKey key{column, false,
                      store.kind(column) == StorageKind::Text ? TextOrder::Spanish : TextOrder::CodePoint};
    sortRecords(records, {key});
    std::vector<int> out;
    out.reserve(records.size());
    for (std::uint32_t r : records) {
        out.push_back(int(posOf[r]));
    }
    return out;
}

std::size_t ClientDataSet::sortedPosFor(std::uint32_t record) const
{
    const auto it = std::lower_bound(m_view.begin(), m_view.end(), record,
                                     [this](std::uint32_t a, std::uint32_t b) { return recordLess(a, b); });
    return std::size_t(it - m_view.begin());
}

bool ClientDataSet::inRange(std::uint32_t record) const
{
    const SortKey &key = m_sortKeys.front();
    const Slot slot = m_rows->current[record];
    return compareSortCells(key, m_rows->store, slot, m_rangeBounds, 0) >= 0 &&
           compareSortCells(key, m_rows->store, slot, m_rangeBounds, 1) <= 0;
}

void ClientDataSet::applyOrder()
{
    if (!isActive()) {
        return;
    }
    checkBrowseMode();
    m_sortKeys = currentSortKeys();
    m_rangeActive = false;
    updateView();
    first();
}

void ClientDataSet::setIndexFieldNames(const QString &fields)
{
    const QString oldFields = m_indexFieldNames;
    const QString oldName = m_indexName;
    m_indexFieldNames = fields;
    m_indexName.clear();
    try {
        applyOrder();
    } catch (...) {
        m_indexFieldNames = oldFields;
        m_indexName = oldName;
        throw;
    }
}

void ClientDataSet::setIndexName(const QString &name)
{
    const QString oldFields = m_indexFieldNames;
    const QString oldName = m_indexName;
    m_indexName = name;
    m_indexFieldNames.clear();
    try {
        applyOrder();
    } catch (...) {
        m_indexFieldNames = oldFields;
        m_indexName = oldName;
        throw;
    }
}

void ClientDataSet::addIndex(const IndexDef &def)
{
    if (def.name.isEmpty()) {
        throw DataSetError(QStringLiteral("Falta el nombre del índice"));
    }
    for (const IndexDef &d : m_indexDefs) {
        if (d.name.compare(def.name, Qt::CaseInsensitive) == 0) {
            throw DataSetError(QStringLiteral("El índice '%1' ya existe").arg(def.name));
        }
    }
    if (isActive() && resolveSortKeys(def).empty()) {
        throw DataSetError(QStringLiteral("El índice '%1' no tiene campos").arg(def.name));
    }
    m_indexDefs.push_back(def);
}

void ClientDataSet::deleteIndex(const QString &name)
{
    const auto it = std::find_if(m_indexDefs.begin(), m_indexDefs.end(), [&name](const IndexDef &d) {
        return d.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (it == m_indexDefs.end()) {
        throw DataSetError(QStringLiteral("No se encontró el índice '%1'").arg(name));
    }
    const bool current = m_indexName.compare(name, Qt::CaseInsensitive) == 0;
    m_indexDefs.erase(it);
    if (current) {
        setIndexName(QString());
    }
}

void ClientDataSet::setRange(const OleVariant &low, const OleVariant &high)
{
    setRangeWith([&low, &high](Field &key, ColumnStore &bounds, Slot slot, bool isHigh) {
        key.storeOle(bounds, slot, isHigh ? high : low);
    });
}

void ClientDataSet::setRangeQt(const QVariant &low, const QVariant &high)
{
    setRangeWith([&low, &high](Field &key, ColumnStore &bounds, Slot slot, bool isHigh) {
        key.storeVariant(bounds, slot, isHigh ? high : low);
    });
}

void ClientDataSet::setRangeWith(
    const std::function<void(Field &, ColumnStore &, ColumnStore::Slot, bool high)> &put)
{
    checkBrowseMode();
    if (m_sortKeys.empty()) {
        throw DataSetError(QStringLiteral("No hay un índice activo para el rango"));
    }
    const int column = m_sortKeys.front().column;
    Field *key = nullptr;
    for (const auto &f : m_fields) {
        if (f->fieldKind() == FieldKind::Data && f->storeColumn() == column) {
            key = f.get();
        }
    }
    Q_ASSERT(key != nullptr);
    ColumnStore bounds(storageKinds());
    bounds.appendNullSlot();
    put(*key, bounds, 0, false);
    bounds.appendNullSlot();
    put(*key, bounds, 1, true);
    m_rangeBounds = std::move(bounds);
    m_rangeActive = true;
    updateView();
    first();
}

void ClientDataSet::cancelRange()
{
    checkBrowseMode();
    if (!m_rangeActive) {
        return;
    }
    m_rangeActive = false;
    updateView();
    first();
}

// ---- change log ------------------------------------------------------------------------------

void ClientDataSet::forgetLogOf(std::uint32_t record)
{
    m_rows->log.erase(std::remove_if(m_rows->log.begin(), m_rows->log.end(),
                                     [record](const LogEntry &e) { return e.record == record; }),
                      m_rows->log.end());
}

QByteArray ClientDataSet::delta() const
{
    checkActive();
    std::vector<Slot> slotList;
    std::vector<DeltaStatus> status;
    std::vector<quint64> ids;
    std::vector<std::uint64_t> compare;
    auto add = [&](Slot slot, DeltaStatus st, std::size_t record) {
        slotList.push_back(slot);
        status.push_back(st);
        ids.push_back(quint64(m_rows->idBase) + record);
        compare.push_back(m_rows->changedColumns(std::uint32_t(record)));
    };
    for (std::uint32_t r : m_rows->order) {
        const Slot cur = m_rows->current[r];
        const Slot orig = m_rows->original[r];
        if (orig == kCdsNoSlot) {
            add(cur, DeltaStatus::Inserted, r);
        } else if (orig != cur) {
            add(orig, DeltaStatus::Original, r);
            add(cur, DeltaStatus::Modified, r);
        }
    }
    for (std::size_t r = 0; r < m_rows->current.size(); ++r) {
        if (m_rows->current[r] == kCdsNoSlot && m_rows->original[r] != kCdsNoSlot) {
            add(m_rows->original[r], DeltaStatus::Deleted, r);
        }
    }
    return DataPacket::encode(PacketKind::Delta, dataFieldDefs(), m_rows->keyFields, m_rows->store, slotList,
                              status, ids, compare);
}

bool ClientDataSet::hasPendingChanges() const
{
    for (std::size_t r = 0; r < m_rows->current.size(); ++r) {
        if (m_rows->current[r] != m_rows->original[r]) {
            return true;
        }
    }
    return false;
}

void ClientDataSet::cancelRecordChange(std::uint32_t record)
{
    std::size_t orderPos = m_rows->order.size();
    for (auto it = m_rows->log.rbegin(); it != m_rows->log.rend(); ++it) {
        if (it->record == record && it->kind == LogEntry::Deleted) {
            orderPos = std::min<std::size_t>(it->orderPos, m_rows->order.size());
            break;
        }
    }
    forgetLogOf(record);
    const Slot orig = m_rows->original[record];
    const Slot cur = m_rows->current[record];
    if (cur == orig) {
        return;
    }
    m_rows->dropKeyIndex();
    if (cur == kCdsNoSlot) {
        m_rows->order.insert(m_rows->order.begin() + qsizetype(orderPos), record);
    } else if (orig == kCdsNoSlot) {
        const auto it = std::find(m_rows->order.begin(), m_rows->order.end(), record);
        if (it != m_rows->order.end()) {
            m_rows->order.erase(it);
        }
    }
    m_rows->current[record] = orig;
    m_rows->forgetChangedColumns(record);
    ++m_rows->garbage;
}

bool ClientDataSet::reconcile(const QByteArray &packet)
{
    const PacketContent content = DataPacket::decode(packet);
    if (content.kind != PacketKind::Reconcile) {
        throw DataSetError(QStringLiteral("El paquete no es una respuesta de cambios"));
    }
    checkBrowseMode();
    const bool hadRow = hasCurrentRow();
    const std::uint32_t current = hadRow ? currentRecord() : 0;
    auto recordOf = [this](quint64 id, std::uint32_t &record) {
        if (id < quint64(m_rows->idBase) || id - quint64(m_rows->idBase) >= m_rows->current.size()) {
            return false;
        }
        record = std::uint32_t(id - quint64(m_rows->idBase));
        return m_rows->current[record] != m_rows->original[record];
    };
    // 1: the change of the row is refused; 2: only changes of its nested rows are.
    std::vector<std::uint8_t> refused(m_rows->current.size(), 0);
    auto nestedColumnOf = [this, &content](std::size_t i, std::uint32_t record) {
        const int column = content.nestedFields[i];
        const Slot cur = m_rows->current[record];
        if (column < 0 || column >= m_rows->store.columnCount() || cur == kCdsNoSlot ||
            m_rows->store.kind(column) != StorageKind::Bytes || m_rows->store.isNull(column, cur)) {
            return -1;
        }
        return column;
    };
    for (std::size_t i = 0; i < content.recordIds.size(); ++i) {
        std::uint32_t record = 0;
        if (recordOf(content.recordIds[i], record)) {
            const std::uint8_t mark = nestedColumnOf(i, record) >= 0 ? 2 : 1;
            refused[record] = refused[record] == 1 ? 1 : mark;
        }
    }
    // Everything the server did not refuse is now its data.
    m_rows->garbage += slotsFreedByMerge(&refused);
    const bool nested = hasNestedFields();
    std::vector<std::uint8_t> taken(content.serverValues.isEmpty() ? 0 : m_rows->current.size(), 0);
    for (std::size_t r = 0; r < m_rows->current.size(); ++r) {
        if (!refused[r] && m_rows->original[r] != m_rows->current[r]) {
            if (nested) {
                mergeNestedCells(std::uint32_t(r));
            }
            m_rows->original[r] = m_rows->current[r];
            m_rows->forgetChangedColumns(std::uint32_t(r));
            if (!taken.empty()) {
                taken[r] = 1;
            }
        }
    }
    if (!taken.empty()) {
        takeServerValues(DataPacket::decode(content.serverValues), taken);
    }
    m_rows->log.erase(std::remove_if(m_rows->log.begin(), m_rows->log.end(),
                                     [&refused](const LogEntry &e) { return !refused[e.record]; }),
                      m_rows->log.end());

    bool going = true;
    ClientDataSet row;
    const auto kindOf = [this](std::uint32_t record) {
        const Slot orig = m_rows->original[record];
        const Slot cur = m_rows->current[record];
        return orig == kCdsNoSlot ? UpdateKind::Insert
                                  : (cur == kCdsNoSlot ? UpdateKind::Delete : UpdateKind::Modify);
    };

    // The versions of every refused change the handler sees are copied into the row's store in
    // one pass, column by column; each change then only points the row at its own. A record the
    // packet names again, or a row the handler closed, reopened or compacted, is loaded as before.
    struct Preloaded
    {
        Slot orig = kCdsNoSlot;
        Slot cur = kCdsNoSlot;
        bool valid = false;
    };
    std::vector<Preloaded> preloaded;
    const Rows *preloadRows = nullptr;
    RecordId preloadBase = 0;
    std::uint32_t preloadCompactions = 0;
    if (m_events.onReconcileError) {
        std::vector<Slot> sources;
        std::vector<std::uint8_t> seen(m_rows->current.size(), 0);
        preloaded.resize(content.recordIds.size());
        for (std::size_t i = 0; i < content.recordIds.size(); ++i) {
            std::uint32_t record = 0;
            if (!recordOf(content.recordIds[i], record) || refused[record] != 1 || seen[record] != 0) {
                continue;
            }
            seen[record] = 1;
            Preloaded &p = preloaded[i];
            const Slot orig = m_rows->original[record];
            const Slot cur = m_rows->current[record];
            if (orig != kCdsNoSlot) {
                p.orig = Slot(sources.size());
                sources.push_back(orig);
            }
            p.cur = p.orig;
            if (cur != kCdsNoSlot) {
                p.cur = Slot(sources.size());
                sources.push_back(cur);
            }
            p.valid = true;
        }
        if (!sources.empty()) {
            prepareReconcileRow(row, m_name, m_defs);
            row.m_defersCorrection = true;
            row.m_rows->store.appendSlotsFrom(m_rows->store, sources);
            preloadRows = row.m_rows.get();
            preloadBase = row.m_rows->idBase;
            preloadCompactions = row.m_rows->compactions;
        }
    }

    // A correction of one cell is carried back with the others of its column at the end, each
    // new version written from the row's current one and that cell, column by column; its log
    // entry is made in its turn and gets its version then. Until then the data set still shows
    // the refused values of the rows corrected so far.
    struct CellCorrection
    {
        std::uint32_t record;
        std::size_t logAt;
    };
    std::vector<ColumnStore> cellEdits;
    std::vector<std::vector<CellCorrection>> cellCorrections;
    std::size_t pendingCorrections = 0;
    const auto carryBack = [&] {
        if (pendingCorrections == 0) {
            return;
        }
        std::vector<Slot> bases;
        for (std::size_t c = 0; c < cellCorrections.size(); ++c) {
            std::vector<CellCorrection> &list = cellCorrections[c];
            if (list.empty()) {
                continue;
            }
            bases.clear();
            for (const CellCorrection &k : list) {
                bases.push_back(m_rows->current[k.record]);
            }
            Slot first = kCdsNoSlot;
            try {
                first = m_rows->store.appendSlotsMixed(cellEdits[c], int(c), bases);
            } catch (...) {
                // The store is full: the corrections not carried back are dropped, their rows
                // stay as the server refused them.
                m_rows->log.erase(std::remove_if(m_rows->log.begin(), m_rows->log.end(),
                                                 [](const LogEntry &e) {
                                                     return e.next == kCdsNoSlot &&
                                                            e.kind == LogEntry::Modified;
                                                 }),
                                  m_rows->log.end());
                for (std::vector<CellCorrection> &l : cellCorrections) {
                    for (const CellCorrection &k : l) {
                        refused[k.record] = 1;
                    }
                    l.clear();
                }
                pendingCorrections = 0;
                throw;
            }
            for (std::size_t k = 0; k < list.size(); ++k) {
                const Slot corrected = first + Slot(k);
                m_rows->current[list[k].record] = corrected;
                m_rows->log[list[k].logAt].next = corrected;
                refused[list[k].record] = 1;
            }
            list.clear();
            cellEdits[c].clear();
        }
        pendingCorrections = 0;
    };

    ReconcileError error;
    try {
        for (std::size_t i = 0; i < content.recordIds.size() && going; ++i) {
            std::uint32_t record = 0;
            if (!recordOf(content.recordIds[i], record)) {
                continue;
            }
            if (refused[record] == 2) {
                const int column = nestedColumnOf(i, record);
                if (column >= 0) {
                    going = reconcileNestedRows(record, column, content.nestedAnswers[i]);
                }
                continue;
            }
            if (!m_events.onReconcileError) {
                continue;
            }
            if (refused[record] == 3) {
                // Named again: it is seen with its correction.
                carryBack();
            }
            const Slot orig = m_rows->original[record];
            const Slot cur = m_rows->current[record];
            const UpdateKind kind = kindOf(record);

            // The row as the handler sees it: current values, the original ones behind them. One
            // row serves every refused change; its fields are made again only when a handler
            // closed it.
            Slot rowOrig = kCdsNoSlot;
            Slot rowCur = kCdsNoSlot;
            const bool rowKept = row.isActive() && row.m_fields.size() == m_defs.size();
            if (rowKept && preloadRows != nullptr && preloaded[i].valid && row.m_rows.get() == preloadRows &&
                row.m_rows->idBase == preloadBase && row.m_rows->compactions == preloadCompactions) {
                rowOrig = preloaded[i].orig;
                rowCur = preloaded[i].cur;
                showReconcileRow(row, rowOrig, rowCur);
            } else {
                if (!rowKept) {
                    prepareReconcileRow(row, m_name, m_defs);
                    row.m_defersCorrection = true;
                }
                loadReconcileRow(row, m_rows->store, orig, cur, rowOrig, rowCur, preloadRows != nullptr);
            }

            const quint64 editVersion = row.m_editVersion;
            // The refusals of one cause share their texts: the error takes a text only when it
            // is another one.
            const auto toma = [](QString &to, const QString &from) {
                if (from.constData() != to.constData() || from.size() != to.size() ||
                    from.isNull() != to.isNull()) {
                    to = from;
                }
            };
            toma(error.message, content.messages[i]);
            toma(error.context, content.contexts[i]);
            const ReconcileAction action = m_events.onReconcileError(row, kind, error);
            if (action == ReconcileAction::Abort) {
                break;
            }
            if (action == ReconcileAction::Cancel) {
                cancelRecordChange(record);
                continue;
            }
            // A correction of one cell is put at the end of its column's list, the cell copied now
            // and the row's version made by carryBack.
            const auto correctOneCell = [&](const ColumnStore &from, Slot fromSlot, int column) {
                if (cellEdits.empty()) {
                    cellEdits.resize(std::size_t(from.columnCount()));
                    cellCorrections.resize(cellEdits.size());
                }
                ColumnStore &edits = cellEdits[std::size_t(column)];
                if (edits.columnCount() == 0) {
                    edits = ColumnStore({from.kind(column)});
                }
                edits.appendSlotFrom(from, fromSlot, column);
                cellCorrections[std::size_t(column)].push_back({record, m_rows->log.size()});
                m_rows->log.push_back({LogEntry::Modified, record, cur, kCdsNoSlot, 0});
                refused[record] = 3;
                ++pendingCorrections;
            };
            if (row.m_correctedColumn >= 0) {
                // The handler's correctField: its value waits in the row's edit buffer, the row
                // itself unchanged, as an edit and post of that one cell would have left it.
                const int column = row.m_correctedColumn;
                row.m_correctedColumn = -1;
                if (kind == UpdateKind::Delete || !row.isActive() || row.m_rows->current.size() != 1 ||
                    row.m_rows->current[0] != rowCur || row.m_buffer.slotCount() != 1 ||
                    row.m_buffer.columnCount() != m_rows->store.columnCount() ||
                    row.m_rows->store.columnCount() != m_rows->store.columnCount()) {
                    continue;
                }
                // The value the row already had makes a version equal to the old one, as posting
                // it does.
                m_rows->dropKeyIndex();
                correctOneCell(row.m_buffer, 0, column);
                m_rows->forgetChangedColumns(record);
                continue;
            }
            if (kind == UpdateKind::Delete || !row.isActive() || row.m_rows->current.empty() ||
                row.m_rows->current[0] == rowCur || row.m_rows->current[0] == kCdsNoSlot ||
                row.m_rows->store.columnCount() != m_rows->store.columnCount()) {
                continue;
            }
            const ColumnStore &rowStore = row.m_rows->store;
            const Slot now = row.m_rows->current[0];
            // When the handler made one edit and posted it, only the cells it wrote can differ.
            const std::vector<LogEntry> &rowLog = row.m_rows->log;
            const bool oneEdit = rowLog.size() == 1 && rowLog[0].kind == LogEntry::Modified &&
                                 rowLog[0].previous == rowCur && rowLog[0].next == now &&
                                 row.m_editVersion != editVersion &&
                                 row.m_postedVersion == row.m_editVersion &&
                                 row.m_bufferOwn.size() == std::size_t(rowStore.columnCount());
            int changed = -1;
            int changes = 0;
            for (int c = 0; c < rowStore.columnCount() && changes < 2; ++c) {
                if ((!oneEdit || row.m_bufferOwn[std::size_t(c)] != 0) &&
                    !ColumnStore::sameCell(rowStore, c, now, rowStore, c, rowCur)) {
                    changed = c;
                    ++changes;
                }
            }
            m_rows->dropKeyIndex();
            if (changes == 1) {
                correctOneCell(rowStore, now, changed);
            } else {
                const Slot corrected = m_rows->store.appendSlotFrom(rowStore, now);
                m_rows->log.push_back({LogEntry::Modified, record, cur, corrected, 0});
                m_rows->current[record] = corrected;
            }
            m_rows->forgetChangedColumns(record);
        }
    } catch (...) {
        carryBack();
        throw;
    }
    carryBack();
    afterRowsChanged(current, hadRow);
    return !hasPendingChanges();
}

void ClientDataSet::correctField(Field &field, qint64 value)
{
    bool waits = m_defersCorrection && m_correctedColumn < 0 && m_state == DataSetState::Browse &&
                 hasCurrentRow() && &field.dataSet() == this && field.fieldKind() == FieldKind::Data &&
                 field.dataType() != FieldType::DataSet && !field.isReadOnly() &&
                 !field.m_events.onValidate && !field.m_events.onChange && !m_events.beforeEdit &&
                 !m_events.afterEdit && !m_events.beforePost && !m_events.afterPost && m_observers.empty() &&
                 m_details.empty() && m_master == nullptr &&
                 m_buffer.columnCount() == m_rows->store.columnCount();
    for (std::size_t i = 0; waits && i < m_fields.size(); ++i) {
        waits = m_fields[i]->fieldKind() != FieldKind::Data || !m_fields[i]->isRequired();
    }
    if (!waits) {
        edit();
        field.setAsLargeInt(value);
        post();
        return;
    }
    if (m_buffer.slotCount() != 1) {
        m_buffer.clear();
        m_buffer.appendNullSlot();
    }
    // The cell is written as setAsLargeInt writes it, refusing what it refuses.
    field.writeInteger(m_buffer, 0, value);
    m_correctedColumn = field.m_column;
    m_correctedField = &field;
    m_correctedValue = value;
}

void ClientDataSet::postWaitingCorrection()
{
    if (m_correctedColumn < 0) {
        return;
    }
    m_correctedColumn = -1;
    edit();
    m_correctedField->setAsLargeInt(m_correctedValue);
    post();
}

void ClientDataSet::makeReconcileRow(ClientDataSet &row, const QString &name,
                                     const std::vector<FieldDef> &defs, const ColumnStore &store, Slot orig,
                                     Slot cur, Slot &rowOrig, Slot &rowCur)
{
    prepareReconcileRow(row, name, defs);
    loadReconcileRow(row, store, orig, cur, rowOrig, rowCur);
}

void ClientDataSet::prepareReconcileRow(ClientDataSet &row, const QString &name,
                                        const std::vector<FieldDef> &defs)
{
    row.setName(name);
    row.buildFields(defs);
    row.m_rows->store = ColumnStore(row.storageKinds());
    row.m_buffer = ColumnStore(row.storageKinds());
    row.m_bufferBase = kCdsNoSlot;
    row.m_state = DataSetState::Browse;
}

void ClientDataSet::loadReconcileRow(ClientDataSet &row, const ColumnStore &store, Slot orig, Slot cur,
                                     Slot &rowOrig, Slot &rowCur, bool keepStore)
{
    // The versions of earlier rows stay in the store, unreferenced, until it holds a few: each
    // load then copies the row without making the store's columns again.
    Rows &rows = *row.m_rows;
    if (!keepStore && rows.store.slotCount() >= 64) {
        rows.store.clear();
    }
    rowOrig = orig == kCdsNoSlot ? kCdsNoSlot : rows.store.appendSlotFrom(store, orig);
    rowCur = cur == kCdsNoSlot ? rowOrig : rows.store.appendSlotFrom(store, cur);
    showReconcileRow(row, rowOrig, rowCur);
}

void ClientDataSet::showReconcileRow(ClientDataSet &row, Slot rowOrig, Slot rowCur)
{
    // Whatever the handler left of the change before (an edit, a posted correction) goes.
    Rows &rows = *row.m_rows;
    row.m_correctedColumn = -1;
    rows.log.clear();
    rows.keyIndex.clear();
    rows.keyIndexBuilt = false;
    rows.forgetChangedColumns(0);
    rows.garbage = 0;
    rows.current.assign(1, rowCur);
    rows.original.assign(1, rowOrig);
    rows.order.assign(1, 0);
    row.m_bufferBase = kCdsNoSlot;
    row.m_state = DataSetState::Browse;
    row.m_modified = false;
    row.m_calcValid = false;
    ++row.m_changeStamp;
    row.m_pos = 0;
    row.m_bof = false;
    row.m_eof = false;
}

void ClientDataSet::takeServerValues(const PacketContent &values, const std::vector<std::uint8_t> &taken)
{
    // Each field of the values by the column of the same name and storage; others are passed by.
    std::vector<int> columnOf;
    columnOf.reserve(values.fields.size());
    for (std::size_t f = 0; f < values.fields.size(); ++f) {
        int column = -1;
        for (std::size_t c = 0; c < m_defs.size() && c < std::size_t(m_rows->store.columnCount()); ++c) {
            if (m_defs[c].name.compare(values.fields[f].name, Qt::CaseInsensitive) == 0) {
                column = int(c);
                break;
            }
        }
        if (column >= 0 && (m_rows->store.kind(column) != values.rows.kind(int(f)) ||
                            m_defs[std::size_t(column)].type == FieldType::DataSet)) {
            column = -1;
        }
        columnOf.push_back(column);
    }
    bool changed = false;
    for (std::size_t i = 0; i < values.recordIds.size(); ++i) {
        const quint64 id = values.recordIds[i];
        if (id < quint64(m_rows->idBase) || id - quint64(m_rows->idBase) >= taken.size()) {
            continue;
        }
        const auto record = std::size_t(id - quint64(m_rows->idBase));
        const Slot slot = m_rows->current[record];
        if (!taken[record] || slot == kCdsNoSlot || m_rows->original[record] != slot) {
            continue;
        }
        // The merged row's one version is both its current and its original values: its new
        // values replace both, so they make no change of their own. Numbers are written in place;
        // a text or bytes value can only be written in the store's last slot, so a row taking
        // one elsewhere is rewritten as a new one.
        bool difiere = false;
        bool enSitio = true;
        for (std::size_t f = 0; f < columnOf.size(); ++f) {
            if (columnOf[f] >= 0 &&
                !ColumnStore::sameCell(m_rows->store, columnOf[f], slot, values.rows, int(f), Slot(i))) {
                difiere = true;
                const StorageKind kind = m_rows->store.kind(columnOf[f]);
                if ((kind == StorageKind::Text || kind == StorageKind::Bytes) &&
                    slot + 1 != m_rows->store.slotCount()) {
                    enSitio = false;
                }
            }
        }
        if (!difiere) {
            continue;
        }
        if (enSitio) {
            for (std::size_t f = 0; f < columnOf.size(); ++f) {
                if (columnOf[f] >= 0 &&
                    !ColumnStore::sameCell(m_rows->store, columnOf[f], slot, values.rows, int(f), Slot(i))) {
                    m_rows->store.copyCell(columnOf[f], slot, values.rows, int(f), Slot(i));
                }
            }
        } else {
            ColumnStore one(storageKinds());
            one.appendSlotFrom(m_rows->store, slot);
            for (std::size_t f = 0; f < columnOf.size(); ++f) {
                if (columnOf[f] >= 0) {
                    one.copyCell(columnOf[f], 0, values.rows, int(f), Slot(i));
                }
            }
            const Slot nuevo = m_rows->store.appendSlotFrom(one, 0);
            m_rows->current[record] = nuevo;
            m_rows->original[record] = nuevo;
            ++m_rows->garbage;
        }
        changed = true;
    }
    if (changed) {
        m_rows->dropKeyIndex();
        m_calcValid = false;
    }
}

bool ClientDataSet::reconcileNestedRows(std::uint32_t record, int column, const QByteArray &answer)
{
    const Slot cur = m_rows->current[record];
    const std::string_view cell = m_rows->store.bytesAt(column, cur);
    const PacketContent logged = DataPacket::decode(QByteArray(cell.data(), qsizetype(cell.size())));
    const std::vector<FieldDef> defs = dataFieldDefs();
    if (logged.kind != PacketKind::Logged || std::size_t(column) >= defs.size()) {
        return true; // nothing of the nested rows is pending: the whole row is taken
    }
    const std::vector<FieldDef> &nestedDefs = defs[std::size_t(column)].nestedFields;
    const PacketContent answered = DataPacket::decode(answer);
    ColumnStore rows = logged.rows;
    std::unordered_map<quint64, CdsNestedFate> fates;
    std::unordered_map<quint64, Slot> replaced;
    bool going = true;
    for (std::size_t j = 0; j < answered.recordIds.size(); ++j) {
        const quint64 id = answered.recordIds[j];
        std::size_t r = 0;
        while (r < logged.status.size() &&
               (logged.recordIds[r] != id || logged.status[r] == DeltaStatus::Modified ||
                logged.status[r] == DeltaStatus::Unchanged)) {
            ++r;
        }
        if (r == logged.status.size() || fates.count(id) != 0) {
            continue;
        }
        fates[id] = CdsNestedFate::Keep;
        if (!going || !m_events.onReconcileError) {
            continue;
        }
        Slot orig = Slot(r);
        Slot now = Slot(r);
        UpdateKind kind = UpdateKind::Modify;
        if (logged.status[r] == DeltaStatus::Original) {
            now = Slot(r + 1);
        } else if (logged.status[r] == DeltaStatus::Inserted) {
            orig = kCdsNoSlot;
            kind = UpdateKind::Insert;
        } else {
            now = kCdsNoSlot;
            kind = UpdateKind::Delete;
        }
        ClientDataSet row;
        Slot rowOrig = kCdsNoSlot;
        Slot rowCur = kCdsNoSlot;
        makeReconcileRow(row, m_name, nestedDefs, rows, orig, now, rowOrig, rowCur);
        const ReconcileAction action =
            m_events.onReconcileError(row, kind, ReconcileError{answered.messages[j], answered.contexts[j]});
        if (action == ReconcileAction::Abort) {
            going = false;
        } else if (action == ReconcileAction::Cancel) {
            fates[id] = CdsNestedFate::Revert;
        } else if (kind != UpdateKind::Delete && row.isActive() && !row.m_rows->current.empty() &&
                   row.m_rows->current[0] != rowCur && row.m_rows->current[0] != kCdsNoSlot) {
            replaced[id] = rows.appendSlotFrom(row.m_rows->store, row.m_rows->current[0]);
        }
    }
    const QByteArray nested = cdsNestedRewrite(
        logged, rows,
        [&fates](quint64 id) {
            const auto it = fates.find(id);
            return it == fates.end() ? CdsNestedFate::Merge : it->second;
        },
        replaced);

    // The row's own values and its other nested rows are taken; the original of this field's
    // nested rows is what remains of them without the pending changes.
    ColumnStore one(storageKinds());
    one.appendSlotFrom(m_rows->store, cur);
    for (int c = 0; c < one.columnCount(); ++c) {
        if (c != column && std::size_t(c) < defs.size() && defs[std::size_t(c)].type == FieldType::DataSet &&
            !one.isNull(c, 0)) {
            const QByteArray merged = DataPacket::nestedCurrent(one.bytesAt(c, 0));
            one.setBytes(c, 0, std::string_view(merged.constData(), std::size_t(merged.size())));
        }
    }
    const std::string_view nestedView(nested.constData(), std::size_t(nested.size()));
    const QByteArray original = DataPacket::nestedOriginal(nestedView);
    one.setBytes(column, 0, std::string_view(original.constData(), std::size_t(original.size())));
    const Slot newOrig = m_rows->store.appendSlotFrom(one, 0);
    Slot newCur = newOrig;
    if (original != nested) {
        one.setBytes(column, 0, nestedView);
        newCur = m_rows->store.appendSlotFrom(one, 0);
    }
    m_rows->dropKeyIndex();
    m_rows->original[record] = newOrig;
    m_rows->current[record] = newCur;
    m_rows->forgetChangedColumns(record);
    m_rows->garbage += 2;
    forgetLogOf(record);
    if (newCur != newOrig) {
        m_rows->log.push_back({LogEntry::Modified, record, newOrig, newCur, 0});
    }
    return going;
}

void ClientDataSet::mergeChangeLog()
{
    checkBrowseMode();
    m_rows->garbage += slotsFreedByMerge(nullptr);
    const bool nested = hasNestedFields();
    for (std::size_t r = 0; r < m_rows->current.size(); ++r) {
        if (nested && m_rows->original[r] != m_rows->current[r]) {
            mergeNestedCells(std::uint32_t(r));
        }
        m_rows->original[r] = m_rows->current[r];
        m_rows->forgetChangedColumns(std::uint32_t(r));
    }
    m_rows->log.clear();
    compactIfWorthIt();
    touchRows();
    if (m_master != nullptr) {
        storeInMaster();
    }
    syncDetails();
}

void ClientDataSet::revert(const LogEntry &entry)
{
    m_rows->dropKeyIndex();
    m_rows->forgetChangedColumns(entry.record);
    switch (entry.kind) {
    case LogEntry::Modified:
        m_rows->current[entry.record] = entry.previous;
        break;
    case LogEntry::Inserted: {
        m_rows->current[entry.record] = kCdsNoSlot;
        const auto it = std::find(m_rows->order.begin(), m_rows->order.end(), entry.record);
        if (it != m_rows->order.end()) {
            m_rows->order.erase(it);
        }
        break;
    }
    case LogEntry::Deleted: {
        m_rows->current[entry.record] = entry.previous;
        const std::size_t at = std::min<std::size_t>(entry.orderPos, m_rows->order.size());
        m_rows->order.insert(m_rows->order.begin() + qsizetype(at), entry.record);
        break;
    }
    }
    if (entry.next != kCdsNoSlot) {
        ++m_rows->garbage;
    }
}

void ClientDataSet::afterRowsChanged(std::uint32_t record, bool haveRecord)
{
    rebuildView();
    notify(DataEvent::DataSetChanged);
    keepPosition(record, haveRecord);
    compactIfWorthIt();
    touchRows();
    if (m_master != nullptr) {
        storeInMaster();
    }
    afterScroll();
}

void ClientDataSet::keepPosition(std::uint32_t record, bool haveRecord)
{
    if (haveRecord && m_rows->current[record] != kCdsNoSlot && viewPosOf(record) < viewSize()) {
        m_pos = qsizetype(viewPosOf(record));
    } else if (m_pos >= qsizetype(viewSize())) {
        m_pos = qsizetype(viewSize()) - 1;
    } else if (m_pos < 0 && !isEmpty()) {
        m_pos = 0;
    }
    m_bof = isEmpty();
    m_eof = isEmpty();
}

bool ClientDataSet::undoLastChange(bool followChange)
{
    checkActive();
    cancel();
    if (m_rows->log.empty()) {
        return false;
    }
    const LogEntry entry = m_rows->log.back();
    m_rows->log.pop_back();
    const bool hadRow = hasCurrentRow();
    const std::uint32_t current = hadRow ? currentRecord() : 0;
    revert(entry);
    rebuildView();
    notify(DataEvent::DataSetChanged);
    if (followChange) {
        keepPosition(entry.record, true);
        if (m_rows->current[entry.record] == kCdsNoSlot) {
            keepPosition(current, hadRow);
        }
    } else {
        keepPosition(current, hadRow);
    }
    compactIfWorthIt();
    touchRows();
    if (m_master != nullptr) {
        storeInMaster();
    }
    afterScroll();
    return true;
}

void ClientDataSet::cancelUpdates()
{
    checkActive();
    cancel();
    const bool hadRow = hasCurrentRow();
    const std::uint32_t current = hadRow ? currentRecord() : 0;
    while (!m_rows->log.empty()) {
        revert(m_rows->log.back());
        m_rows->log.pop_back();
    }
    afterRowsChanged(current, hadRow);
}

void ClientDataSet::revertRecord()
{
    checkActive();
    cancel();
    if (!hasCurrentRow()) {
        return;
    }
    const std::uint32_t record = currentRecord();
    cancelRecordChange(record);
    afterRowsChanged(record, true);
}

int ClientDataSet::revertRecords(const std::vector<RecordId> &bookmarks)
{
    checkActive();
    cancel();
    const std::size_t records = m_rows->current.size();
    // The rows of the view, marked once, so that checking a bookmark costs no search of the view.
    std::vector<std::uint8_t> shown;
    if (m_useView) {
        shown.assign(records, 0);
        for (const std::uint32_t r : m_view) {
            shown[r] = 1;
        }
    }
    // 1: the record's log goes; 2: its values go back too.
    std::vector<std::uint8_t> taken(records, 0);
    bool anyNamed = false;
    int reverted = 0;
    for (const RecordId id : bookmarks) {
        if (id < m_rows->idBase || id - m_rows->idBase >= RecordId(records)) {
            continue;
        }
        const auto record = std::uint32_t(id - m_rows->idBase);
        if (taken[record] != 0 || m_rows->current[record] == kCdsNoSlot ||
            (m_useView && shown[record] == 0)) {
            continue;
        }
        anyNamed = true;
        taken[record] = 1;
        if (m_rows->current[record] != m_rows->original[record]) {
            taken[record] = 2;
            ++reverted;
        }
    }
    if (!anyNamed) {
        return 0;
    }
    const bool hadRow = hasCurrentRow();
    const std::uint32_t current = hadRow ? currentRecord() : 0;
    m_rows->log.erase(std::remove_if(m_rows->log.begin(), m_rows->log.end(),
                                     [&taken](const LogEntry &e) { return taken[e.record] != 0; }),
                      m_rows->log.end());
    if (reverted > 0) {
        m_rows->dropKeyIndex();
        const std::vector<Slot> &original = m_rows->original;
        m_rows->order.erase(std::remove_if(m_rows->order.begin(), m_rows->order.end(),
                                           [&taken, &original](std::uint32_t r) {
                                               return taken[r] == 2 && original[r] == kCdsNoSlot;
                                           }),
                            m_rows->order.end());
        for (std::size_t r = 0; r < records; ++r) {
            if (taken[r] == 2) {
                m_rows->current[r] = m_rows->original[r];
                m_rows->forgetChangedColumns(std::uint32_t(r));
                ++m_rows->garbage;
            }
        }
    }
    afterRowsChanged(current, hadRow);
    return reverted;
}

// Rebuilds the store with only the slots that a record or the log still refers to, once enough
// of it is garbage that the copy pays for itself.
void ClientDataSet::compactIfWorthIt()
{
    const std::size_t slotList = m_rows->store.slotCount();
    if (m_rows->garbage < 1024 || m_rows->garbage < slotList / 4) {
        return;
    }
    materializeBuffers();
    std::vector<Slot> remap(slotList, kCdsNoSlot);
    auto mark = [&remap](Slot s) {
        if (s != kCdsNoSlot) {
            remap[s] = 0;
        }
    };
    for (std::size_t r = 0; r < m_rows->current.size(); ++r) {
        mark(m_rows->current[r]);
        mark(m_rows->original[r]);
    }
    for (const LogEntry &e : m_rows->log) {
        mark(e.previous);
        mark(e.next);
    }
    std::vector<Slot> keep;
    for (std::size_t s = 0; s < slotList; ++s) {
        if (remap[s] != kCdsNoSlot) {
            remap[s] = Slot(keep.size());
            keep.push_back(Slot(s));
        }
    }
    ColumnStore compacted = m_rows->store.compacted(keep);
    auto moved = [&remap](Slot s) { return s == kCdsNoSlot ? s : remap[s]; };
    for (std::size_t r = 0; r < m_rows->current.size(); ++r) {
        m_rows->current[r] = moved(m_rows->current[r]);
        m_rows->original[r] = moved(m_rows->original[r]);
    }
    for (LogEntry &e : m_rows->log) {
        e.previous = moved(e.previous);
        e.next = moved(e.next);
    }
    m_rows->store = std::move(compacted);
    m_rows->garbage = 0;
    ++m_rows->compactions;
    m_calcValid = false;
}

std::size_t ClientDataSet::allocatedBytes() const
{
    return m_rows->store.allocatedBytes() + m_buffer.allocatedBytes() +
           m_rows->current.capacity() * sizeof(Slot) + m_rows->original.capacity() * sizeof(Slot) +
           m_rows->order.capacity() * sizeof(std::uint32_t) + m_rows->log.capacity() * sizeof(LogEntry) +
           m_rows->changedPages.capacity() * sizeof(std::unique_ptr<std::uint64_t[]>) +
           m_rows->changedPageCount * Rows::kChangedPage * sizeof(std::uint64_t);
}

// ---- lookup indexes -----------------------------------------------------------------------------

const ClientDataSet::LookupIndex &ClientDataSet::lookupIndex(const std::vector<int> &columns) const
{
    LookupIndex *index = nullptr;
    for (LookupIndex &ix : m_lookupIndexes) {
        if (ix.columns == columns) {
            index = &ix;
        }
    }
    if (index == nullptr) {
        m_lookupIndexes.push_back(LookupIndex{0, columns, {}});
        index = &m_lookupIndexes.back();
    }
    if (index->stamp != m_changeStamp) {
        index->firstPos.clear();
        const std::size_t size = viewSize();
        index->firstPos.reserve(size);
        for (std::size_t pos = 0; pos < size; ++pos) {
            const Slot slot = m_rows->current[viewAt(pos)];
            std::uint64_t h = 0;
            for (int c : columns) {
                h = combineHash(h, m_rows->store.cellHash(c, slot));
            }
            index->firstPos.try_emplace(h, std::uint32_t(pos));
        }
        index->stamp = m_changeStamp;
    }
    return *index;
}

// ---- nested details ---------------------------------------------------------------------------

void ClientDataSet::setDataSetField(Field *field)
{
    if (m_master != nullptr) {
        cancelEditQuietly();
        auto &list = m_master->m_details;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        m_master = nullptr;
        m_masterFieldName.clear();
    }
    if (field == nullptr) {
        close();
        return;
    }
    if (field->fieldKind() != FieldKind::Data || field->dataType() != FieldType::DataSet) {
        throw DataSetError(
            QStringLiteral("El campo '%1' no tiene renglones anidados").arg(field->fieldName()));
    }
    ClientDataSet *master = &field->dataSet();
    for (ClientDataSet *m = master; m != nullptr; m = m->m_master) {
        if (m == this) {
            throw DataSetError(QStringLiteral("Un data set no puede ser detalle de sí mismo"));
        }
    }
    master->checkActive();
    close();
    m_master = master;
    m_masterFieldName = field->fieldName();
    master->m_details.push_back(this);
    loadFromMaster();
}

Field *ClientDataSet::masterField() const
{
    if (m_master == nullptr) {
        return nullptr;
    }
    Field *f = m_master->findField(m_masterFieldName);
    return f != nullptr && f->fieldKind() == FieldKind::Data && f->dataType() == FieldType::DataSet ? f
                                                                                                    : nullptr;
}

void ClientDataSet::holdDetails()
{
    ++m_detailHolds;
}

void ClientDataSet::releaseDetails()
{
    if (m_detailHolds > 0 && --m_detailHolds == 0 && m_detailsBehind) {
        m_detailsBehind = false;
        syncDetails();
    }
}

void ClientDataSet::syncDetails()
{
    if (m_details.empty()) {
        return;
    }
    if (m_detailHolds > 0) {
        m_detailsBehind = true;
        return;
    }
    const std::vector<ClientDataSet *> details = m_details;
    for (ClientDataSet *d : details) {
        if (d != m_detailWriting && std::find(m_details.begin(), m_details.end(), d) != m_details.end()) {
            d->loadFromMaster();
        }
    }
}

// The rows of the master's current row (its edit buffer while it edits), with their change log.
void ClientDataSet::loadFromMaster()
{
    Field *f = masterField();
    if (f == nullptr || !m_master->isActive()) {
        if (isActive()) {
            cancelEditQuietly();
            m_state = DataSetState::Inactive;
            dropRows();
            m_rows->store = ColumnStore(storageKinds());
            notify(DataEvent::DataSetChanged);
            syncDetails();
        }
        return;
    }
    const CellView cell = f->cell();
    PacketContent content;
    if (!cell.isNull()) {
        const std::string_view b = cell.rawBytes();
        content = DataPacket::decode(QByteArray(b.data(), qsizetype(b.size())));
    }
    cancelEditQuietly();
    const bool newFields = !isActive() || m_defs != f->def().nestedFields || m_fields.size() != m_defs.size();
    if (newFields) {
        if (isActive()) {
            m_state = DataSetState::Inactive;
        }
        buildFields(f->def().nestedFields);
    }
    dropRows();
    if (cell.isNull()) {
        m_rows->keyFields.clear();
        m_rows->store = ColumnStore(storageKinds());
    } else {
        m_rows->keyFields = content.keyFields;
        m_rows->store = std::move(content.rows);
    }
    const std::size_t n = m_rows->store.slotCount();
    reserveRowArrays(n);
    if (content.kind == PacketKind::Logged) {
        for (std::size_t i = 0; i < n; ++i) {
            const auto record = std::uint32_t(m_rows->current.size());
            const Slot slot = Slot(i);
            switch (content.status[i]) {
            case DeltaStatus::Original:
                m_rows->original.push_back(slot);
                m_rows->current.push_back(slot + 1);
                m_rows->order.push_back(record);
                m_rows->log.push_back({LogEntry::Modified, record, slot, slot + 1, 0});
                ++i;
                break;
            case DeltaStatus::Inserted:
                m_rows->original.push_back(kCdsNoSlot);
                m_rows->current.push_back(slot);
                m_rows->log.push_back(
                    {LogEntry::Inserted, record, kCdsNoSlot, slot, std::uint32_t(m_rows->order.size())});
                m_rows->order.push_back(record);
                break;
            case DeltaStatus::Deleted:
                m_rows->original.push_back(slot);
                m_rows->current.push_back(kCdsNoSlot);
                m_rows->log.push_back(
                    {LogEntry::Deleted, record, slot, kCdsNoSlot, std::uint32_t(m_rows->order.size())});
                break;
            default:
                m_rows->original.push_back(slot);
                m_rows->current.push_back(slot);
                m_rows->order.push_back(record);
                break;
            }
        }
    } else {
        m_rows->current.resize(n);
        m_rows->original.resize(n);
        m_rows->order.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            m_rows->current[i] = Slot(i);
            m_rows->original[i] = Slot(i);
            m_rows->order[i] = std::uint32_t(i);
        }
    }
    if (newFields) {
        cdsFire(m_events.onCreateFields, *this);
    }
    openRows();
}

// The cell that the master keeps for these rows: a data packet, or with pending changes a data
// packet with its change log.
QByteArray ClientDataSet::nestedCell() const
{
    std::vector<Slot> picked;
    if (!hasPendingChanges()) {
        picked.reserve(m_rows->order.size());
        for (std::uint32_t r : m_rows->order) {
            picked.push_back(m_rows->current[r]);
        }
        return DataPacket::encode(PacketKind::Data, dataFieldDefs(), m_rows->keyFields, m_rows->store,
                                  picked);
    }
    std::vector<DeltaStatus> status;
    std::vector<quint64> ids;
    auto add = [&](Slot slot, DeltaStatus st, std::uint32_t record) {
        picked.push_back(slot);
        status.push_back(st);
        ids.push_back(record);
    };
    for (std::uint32_t r : m_rows->order) {
        const Slot cur = m_rows->current[r];
        const Slot orig = m_rows->original[r];
        if (orig == cur) {
            add(cur, DeltaStatus::Unchanged, r);
        } else if (orig == kCdsNoSlot) {
            add(cur, DeltaStatus::Inserted, r);
        } else {
            add(orig, DeltaStatus::Original, r);
            add(cur, DeltaStatus::Modified, r);
        }
    }
    for (std::size_t r = 0; r < m_rows->current.size(); ++r) {
        if (m_rows->current[r] == kCdsNoSlot && m_rows->original[r] != kCdsNoSlot) {
            add(m_rows->original[r], DeltaStatus::Deleted, std::uint32_t(r));
        }
    }
    return DataPacket::encode(PacketKind::Logged, dataFieldDefs(), m_rows->keyFields, m_rows->store, picked,
                              status, ids);
}

void ClientDataSet::storeInMaster()
{
    Field *f = masterField();
    if (f == nullptr || !m_master->isActive()) {
        return;
    }
    ClientDataSet &master = *m_master;
    const QByteArray bytes = nestedCell();
    if (!master.isEditing()) {
        master.m_detailWriting = this;
        try {
            master.edit();
        } catch (...) {
            master.m_detailWriting = nullptr;
            loadFromMaster(); // the master refused: these rows go back to what it holds
            throw;
        }
        master.m_detailWriting = nullptr;
    }
    master.m_buffer.setBytes(f->storeColumn(), 0,
                             std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (master.m_bufferBase != kCdsNoSlot) {
        master.m_bufferOwn[std::size_t(f->storeColumn())] = 1;
    }
    master.m_modified = true;
    ++master.m_editVersion;
    master.notify(DataEvent::FieldChanged, f);
}

// A record's nested rows become original with it: their change log is merged away.
bool ClientDataSet::hasNestedFields() const
{
    return std::any_of(m_fields.begin(), m_fields.end(), [](const auto &f) {
        return f->fieldKind() == FieldKind::Data && f->dataType() == FieldType::DataSet;
    });
}

std::size_t ClientDataSet::slotsFreedByMerge(const std::vector<std::uint8_t> *keep) const
{
    const auto kept = [keep](std::uint32_t record) { return keep != nullptr && (*keep)[record] != 0; };
    std::size_t freed = 0;
    // Each logged change or deletion left behind the version it replaced; the original version
    // is counted once below.
    for (const LogEntry &e : m_rows->log) {
        if (e.kind != LogEntry::Inserted && e.previous != kCdsNoSlot &&
            e.previous != m_rows->original[e.record] && !kept(e.record)) {
            ++freed;
        }
    }
    for (std::size_t r = 0; r < m_rows->current.size(); ++r) {
        const Slot orig = m_rows->original[r];
        if (orig != kCdsNoSlot && orig != m_rows->current[r] && !kept(std::uint32_t(r))) {
            ++freed;
        }
    }
    return freed;
}

void ClientDataSet::mergeNestedCells(std::uint32_t record)
{
    const Slot cur = m_rows->current[record];
    if (cur == kCdsNoSlot) {
        return;
    }
    std::vector<int> columns;
    for (const auto &f : m_fields) {
        if (f->fieldKind() == FieldKind::Data && f->dataType() == FieldType::DataSet &&
            !m_rows->store.isNull(f->storeColumn(), cur)) {
            columns.push_back(f->storeColumn());
        }
    }
    if (columns.empty()) {
        return;
    }
    ColumnStore row(storageKinds());
    row.appendSlotFrom(m_rows->store, cur);
    for (int c : columns) {
        const QByteArray merged = DataPacket::nestedCurrent(row.bytesAt(c, 0));
        row.setBytes(c, 0, std::string_view(merged.constData(), std::size_t(merged.size())));
    }
    m_rows->current[record] = m_rows->store.appendSlotFrom(row, 0);
    m_rows->forgetChangedColumns(record);
    ++m_rows->garbage;
}

} // namespace cardo
