#pragma once

#include "foundation/client_data_set.h"
#include "foundation/listas_fijas.h"
#include "foundation/ole_variant.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace cardo {

class VelaLookupDataSet;

// What the session and the shell set when a company opens, read by every VelaClientDataSet and
// VelaLookupDataSet: whether and where the local cache files are kept, and the company's rules
// for inactive and confidential codes.
struct VelaDataSetGlobals final
{
    bool cacheActivo = false;
    QString carpetaCache;
    bool cacheSistemaActivo = false;
    QString carpetaCacheSistema;
    // Inactive codes are checked at all.
    bool validaActivos = false;
    // Comma list of the confidentiality levels the user may see; empty: no restriction.
    QString nivelesConfidencialidad;
};

// The data set of every table a data module shows or edits: a ClientDataSet with the fixed life
// cycle that the data module drives through its events. Screens call conectar() to show current
// data (fetched by alAdquirirDatos, or read from the local cache file), the edit actions call
// agregar(), modificar(), borrar() and enviar() (sent by alEnviarDatos), and cross-module change
// notices mark the data stale with setDataChange().
//
// The engine's onCreateFields event belongs to this class: it raises alCrearCampos, where the
// data module sets up display texts, lookup and calculated fields each time the fields are made.
class VelaClientDataSet : public ClientDataSet
{
public:
    using Notify = std::function<void(VelaClientDataSet &)>;

    VelaClientDataSet();
    ~VelaClientDataSet() override;

    // Fetches the data: the data module calls its server operation and assigns the packet.
    Notify alAdquirirDatos;
    // Sends the pending changes: the data module posts, sends the delta and reconciles.
    Notify alEnviarDatos;
    // Sets up the fields after they are made.
    Notify alCrearCampos;
    Notify alAgregar;
    Notify alBorrar;
    Notify alModificar;

    // The data set may be kept in a local cache file.
    bool usaCache() const { return m_usaCache; }
    void setUsaCache(bool on) { m_usaCache = on; }
    // The component name of the data module that owns the data set: "dmSistema" keeps its cache
    // files in the system folder.
    const QString &ownerName() const { return m_ownerName; }
    void setOwnerName(const QString &name) { m_ownerName = name; }

    // The settings that every data set of the client reads.
    static VelaDataSetGlobals &globales();
    // Back to the state before any company opened.
    static void limpiaGlobales();

    // Opens the data set with current data: nothing happens when it is open and not stale; with
    // the cache in use and its file present the file is loaded; otherwise refrescar().
    // Cache files are written whole or not at all, readable by the user alone (0600), and never
    // read from or written to a folder of another user or one that others may write into (the
    // write raises an Error saying so; the fetched data stays).
    void conectar();
    // Fetches again through alAdquirirDatos (with the controls disabled), then writes the cache
    // file when caching applies.
    void refrescar();
    // Sends through alEnviarDatos (or posts the row being edited when there is no handler), then
    // writes the cache file when caching applies. An exception from a handler propagates and
    // nothing is written.
    void enviar();
    // alAgregar when assigned; otherwise appends a blank row and calls modificar().
    void agregar();
    void modificar();
    // alBorrar when assigned; otherwise asks for confirmation and deletes the current row, which
    // stays in the change log until enviar().
    void borrar();

    bool hayQueRefrescar() const { return m_dataChange; }
    // Marks the data stale, except while alEnviarDatos runs: the data set being saved is not
    // fetched again because of its own change notice.
    void setDataChange();
    void resetDataChange() { m_dataChange = false; }
    bool enviando() const { return m_enviando; }
    // Posts the row being edited or inserted; nothing otherwise.
    void postData();
    // Null without pending changes, else the delta as a byte array.
    OleVariant deltaNull() const;
    // Pending changes that change some value: a row added or deleted, or an edit that left some
    // value other than it was. Edits posted with every value as before change nothing, and so do
    // changes of the fields sinContar only (those that the server writes itself, like the user).
    bool cambiaAlgo(const QStringList &sinContar = {}) const;

    // Takes the server's answer to a delta (Null or empty when it refused nothing, which merges
    // every change); true when nothing remains pending. huboErrores() is its negation.
    bool reconciliar(const OleVariant &applyResults);
    bool reconciliar(const QByteArray &applyResults);
    bool huboErrores() const { return m_huboErrores; }

    // The standard body of a data module's reconcile-error handler: shows errorMsg in the error
    // box, remembers the key values (";"-list camposLlave) of the refused row for posicionaError()
    // and returns Cancel for a deletion, Abort otherwise. A key name that is not a field of row
    // raises the field-not-found error.
    ReconcileAction reconciliaError(ClientDataSet &row, UpdateKind updateKind, const ReconcileError &error,
                                    const QString &camposLlave, const QString &errorMsg);
    // Moves to the last row whose key equals the key of the row that failed last; false, on the
    // first row, when none does (at once for an empty data set).
    bool posicionaError();
    const QString &camposLlaveError() const { return m_camposLlaveError; }
    const std::vector<OleVariant> &llaveError() const { return m_llaveError; }
    // A key value as reconciliaError and posicionaError compare it: dates and date-times as their
    // "dd/mm/yyyy" text, anything else as its value.
    static OleVariant valorLlave(const Field &field);

    // The path of the cache file; empty when the folder is empty (no cache can be kept there).
    QString archivoCache() const;
    const QString &carpetaCacheDe() const;

    // A temporary table built field by field: init(), the add...Field() calls, createTempDataset(),
    // then rows.
    void init();
    void addStringField(const QString &nombre, int size);
    void addFloatField(const QString &nombre);
    void addBlobField(const QString &nombre, int size);
    void addBooleanField(const QString &nombre);
    void addDateField(const QString &nombre);
    void addDateTimeField(const QString &nombre);
    void addIntegerField(const QString &nombre);
    void createTempDataset();

    // Field set-up, usually from alCrearCampos. A name that matches no field, or a field of the
    // wrong kind, leaves everything as it was.
    // The field's integer codes shown as the texts of a fixed list (kept in the field's tag).
    void listaFija(const QString &campo, ListasFijas lista);
    // Date and date-time fields: the short date; nothing for no date, and an empty edit text.
    void maskFecha(const QString &campo);
    // Text fields holding "hhmm": shown "hh:mm".
    void maskTime(const QString &campo);
    // Text fields: "Si" for "S", nothing otherwise.
    void maskBool(const QString &campo);
    // Numeric fields: the display format.
    void maskNumerico(const QString &campo, const QString &mascara);
    void maskPesos(const QString &campo);
    void maskTasa(const QString &campo);
    void maskTipoCambio(const QString &campo);
    void maskFloat(const QString &campo, int decimales);
    void maskHoras(const QString &campo);
    // Refuses a field whose value is 0 with "¡ Campo <descripcion> No Puede Ser Cero !", after
    // asking its controls to take the focus.
    void campoNoCero(const QString &campo, const QString &descripcion);
    // A read-only field showing resultField of the row of fuente whose lookupKeyFields equal this
    // data set's keyFields. Fuente must be open and outlive the fields.
    Field &createLookup(VelaClientDataSet &fuente, const QString &fieldName, const QString &keyFields,
                        const QString &lookupKeyFields, const QString &resultField);
    // createLookup with the source's key field and description field.
    Field &createSimpleLookup(VelaLookupDataSet &fuente, const QString &fieldName, const QString &keyFields);
    Field &createCalculated(const QString &fieldName, FieldType tipo, int ancho);

private:
    bool cacheAplica() const;
    void grabaCache();
    std::vector<Field *> camposLlave(ClientDataSet &dataSet, const QString &campos) const;

    bool m_usaCache = false;
    bool m_dataChange = false;
    bool m_enviando = false;
    bool m_huboErrores = false;
    QString m_ownerName;
    QString m_camposLlaveError;
    std::vector<OleVariant> m_llaveError;
};

} // namespace cardo
