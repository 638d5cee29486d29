#pragma once

#include "ui/core/vela_edit.h"

#include <QString>
#include <QWidget>

class QPushButton;

namespace cardo {

class VelaKeyLookup;
class VelaLookupDataSet;
class VelaTextBox;

// The key edit of a key lookup: an upper-case code edit whose clipboard keys, typing and focus
// changes the lookup handles.
class VelaLlave final : public VelaEdit
{
    Q_OBJECT
public:
    explicit VelaLlave(VelaKeyLookup *keyLookup);

    VelaKeyLookup *keyLookup() const { return m_keyLookup; }

    void copyToClipboard() override;
    void cutToClipboard() override;
    // Moves the focus on to the next control of the form.
    void pasaAlSiguiente() { focusNextPrevChild(true); }
    // The lookup is leaving: the focus changes of its last moments are no longer its own.
    void sueltaLookup() { m_keyLookup = nullptr; }

protected:
    void pegaTexto(const QString &texto) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    VelaKeyLookup *m_keyLookup;
};

// The control with which a user enters the code of a row of a code table: the key edit, a box
// with the code's description and a search button. A typed code is checked against the lookup
// data set when the focus leaves the control; a code that is not found (or, when asked, is
// inactive or confidential) is refused with a text in the description box, the exclamation
// sound and the focus kept in the key edit. The lookup data set is not owned: it must outlive the
// control or be taken away with setLookupDataset(nullptr) first.
class VelaKeyLookup : public QWidget
{
    Q_OBJECT
public:
    explicit VelaKeyLookup(QWidget *parent = nullptr);
    ~VelaKeyLookup() override;

    VelaLlave *editLlave() const { return m_llave; }
    VelaTextBox *boxDescripcion() const { return m_descripcion; }
    QPushButton *botonBuscar() const { return m_buscar; }

    VelaLookupDataSet *lookupDataset() const { return m_lookupDataset; }
    void setLookupDataset(VelaLookupDataSet *dataSet);
    const QString &filtro() const { return m_filtro; }
    void setFiltro(const QString &filtro);
    bool editarSoloActivos() const { return m_editarSoloActivos; }
    void setEditarSoloActivos(bool value) { m_editarSoloActivos = value; }
    bool ignorarConfidencialidad() const { return m_ignorarConfidencialidad; }
    void setIgnorarConfidencialidad(bool value) { m_ignorarConfidencialidad = value; }
    // Kept for the forms; the control does not consult it.
    bool opcional() const { return m_opcional; }
    void setOpcional(bool value) { m_opcional = value; }
    bool isReadOnly() const { return m_readOnly; }
    virtual void setReadOnly(bool readOnly);
    int widthLlave() const { return m_widthLlave; }
    void setWidthLlave(int width);
    bool tabStop() const;
    void setTabStop(bool tabStop);

    // The code; empty while a typed code has not been validated, or when it is blank.
    QString llave() const;
    void setLlave(const QString &llave);
    // The code as a number: 0 when empty or not a number. Writing 0 or less empties it.
    int valor() const;
    void setValor(int valor);
    QString descripcion() const;

    // Shows a code whose description the caller already knows, without looking it up.
    void setLlaveDescripcion(const QString &llave, const QString &descripcion);
    // The next validation looks the key up again even when it did not change.
    void resetMemory() { m_oldKey.clear(); }

    void copyToClipboard();
    void cutToClipboard();
    void pasteFromClipboard();
    void pegaLlave(const QString &texto);

    // The search over the lookup data set (the button and Ctrl+F in the key edit).
    void buscaLlave();
    // Checks the key edit's text; with mostrar a refusal sounds and keeps the focus in the key
    // edit.
    bool validaLlave(bool mostrar);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // After a successful exit, and after a search that did not move the focus on.
    void validKey();
    // Each time a code is found that differs from the remembered one.
    void validLookup();
    // The focus left the control with a valid code.
    void salio();

protected:
    // The check when the focus leaves the control (may throw: the caller shows the error).
    virtual bool validaAlSalir();
    // May the key change now.
    virtual bool puedeEditarLlave();
    // The key edit's text changed.
    virtual void llaveModificada();

    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

    // Writes the key edit's text without flagging a change by the user.
    void escribeTexto(const QString &texto);
    void enfocaLlave();
    // Fixes the key edit's maximum length, once.
    void fijaTamanoLlave(int tamano);
    // The user typed a code that has not been validated yet.
    bool llaveCambiada() const { return m_changed; }

private:
    friend class VelaLlave;
    void acomoda();
    void preparaEdicion();
    void entraLlave();
    void saleLlave();
    QString textoLlave() const;

    VelaLlave *m_llave;
    VelaTextBox *m_descripcion;
    QPushButton *m_buscar;
    VelaLookupDataSet *m_lookupDataset = nullptr;
    QString m_oldKey;
    QString m_oldDescription;
    QString m_filtro;
    bool m_setting = false;
    bool m_changed = false;
    bool m_keySizeSet = false;
    bool m_saliendo = false;
    bool m_opcional = true;
    bool m_readOnly = false;
    bool m_editarSoloActivos = false;
    bool m_ignorarConfidencialidad = false;
    int m_widthLlave = 60;
};

} // namespace cardo
