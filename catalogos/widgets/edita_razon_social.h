#pragma once

#include "ui/forms/base_edicion.h"

#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace cardo {

class CheckTabla;
class DmCatalogos;
class VelaDBKeyLookup;

// The edit dialog of a legal entity: its identification, labour-ministry data and, on the page
// "Sello Digital", the loading of its seal. "Cargar Archivos" asks for the key's password, reads
// both files and checks them together; only a load that holds whole fills the seal fields of the
// row (the error dialog tells why otherwise). The password is used for that check alone.
class EditaRazonSocial final : public BaseEdicion
{
    Q_OBJECT
public:
    explicit EditaRazonSocial(DmCatalogos &dm, QWidget *parent = nullptr);
    ~EditaRazonSocial() override;
    QWidget *control(const QString &campo) const;
    QTabWidget *paginas() const { return m_paginas; }
    // Loads the two files named in the edits (the button "Cargar Archivos").
    void cargaArchivos();

protected:
    void conectaDatos() override;
    void habilitaControles() override;
    void showEvent(QShowEvent *event) override;
    void doLookup() override;

private:
    void muestraCertificado();
    void selloClick();
    void buscaArchivo(QLineEdit *edit, const QString &descripcion, const QString &extension);

    DmCatalogos &m_dm;
    std::vector<QWidget *> m_controles;
    QTabWidget *m_paginas;
    VelaDBKeyLookup *m_entidad;
    CheckTabla *m_sello;
    QLineEdit *m_archivoLlave;
    QLineEdit *m_archivoCertificado;
    std::vector<QWidget *> m_controlesSello;
    QPlainTextEdit *m_certificado;
};

} // namespace cardo
