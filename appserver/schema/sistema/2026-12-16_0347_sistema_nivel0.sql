-- The confidentiality levels: the codes that companies (COMPANY.CM_NIVEL0) and the rows of the
-- lookup tables and catalogues (TB_NIVEL0, PU_NIVEL0, ...) list, joined with commas, to say to
-- which levels they apply. The catalogue is shared by every company of the system.

CREATE TABLE NIVEL0 (
    TB_CODIGO VARCHAR(6) NOT NULL PRIMARY KEY,
    TB_ELEMENT VARCHAR(30) NOT NULL DEFAULT ''
);

INSERT INTO NIVEL0 (TB_CODIGO, TB_ELEMENT) VALUES ('A', 'Administración');
INSERT INTO NIVEL0 (TB_CODIGO, TB_ELEMENT) VALUES ('D', 'Dirección');
INSERT INTO NIVEL0 (TB_CODIGO, TB_ELEMENT) VALUES ('O', 'Operación');
INSERT INTO NIVEL0 (TB_CODIGO, TB_ELEMENT) VALUES ('S', 'Sindicalizados');
