#pragma once

#include "sistema/dm_sistema.h"
#include "ui/forms/base_edicion.h"

#include <QHash>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace cardo {

// "Terminales": one terminal's general fields and its configuration document (TE_XML) spread
// over tabs. The controls are filled from the document when the row is shown, after a cancel and
// on moving to another row; OK writes every control back into the document (keeping whatever else
// it holds) before the row is sent. A document that cannot be read is said so once, its controls
// stay disabled and it is never rewritten. The proxy password and the menu code never show in the
// document's memo.
class EditTerminales final : public BaseEdicion
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 667;
    static constexpr int kBitSincronizar = 64;
    static constexpr int kAyuda = 468000;
    static constexpr int kTipoFacial = 5;
    explicit EditTerminales(DmSistema &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("EditTerminales"); }

    // The zone combo's items map to these ids; an unknown or empty id gives 0, an index outside
    // the table the Pacific zone's.
    static int indiceZona(const QString &id);
    static QString zonaDeIndice(int indice);

    // The control of an element of the document, by its name.
    QWidget *control(const QString &elemento) const { return m_controles.value(elemento); }
    QLabel *etiqueta(const QString &elemento) const { return m_etiquetas.value(elemento); }
    QComboBox *zona() const { return m_zona; }
    QComboBox *aplicacion() const { return m_aplicacion; }
    QPlainTextEdit *memoXml() const { return m_memo; }
    QPushButton *sincronizar() const { return m_sincronizar; }
    QTabWidget *paginas() const { return m_paginas; }
    QLabel *mac() const { return m_mac; }
    // The document as the controls would write it into the given text.
    QString documentoDeControles(const QString &xml) const;

protected:
    void conectaDatos() override;
    void showEvent(QShowEvent *event) override;
    void escribirCambios() override;

private:
    void leeXml();
    void alCambiarDatos();
    void xmlCambio();
    void habilitaPorTipo();
    void habilitaTemperatura();
    void habilita(const QString &elemento, bool enabled);
    void editaRenglon();
    void sincronizaPlantillas();

    DmSistema &m_dm;
    QTabWidget *m_paginas = nullptr;
    QComboBox *m_zona = nullptr;
    QComboBox *m_aplicacion = nullptr;
    QLabel *m_mac = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    QPushButton *m_sincronizar = nullptr;
    QLabel *m_segundos = nullptr;
    QHash<QString, QWidget *> m_controles;
    QHash<QString, QLabel *> m_etiquetas;
    bool m_cargando = false;
    // What the controls show: the row, its document, whether it can be read and whether a control
    // changed since.
    QString m_codigoMostrado;
    QString m_xmlMostrado;
    bool m_xmlValido = false;
    bool m_cambiados = false;
};

} // namespace cardo
