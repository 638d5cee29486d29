-- The course records written by the global course wizard, which its cancelling removes.

ALTER TABLE KARCURSO ADD COLUMN KC_GLOBAL CHAR(1) DEFAULT 'N';
