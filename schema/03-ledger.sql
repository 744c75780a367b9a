-- Ledger: posting periods, account types, chart of accounts, opening balances, templates, currencies, rates, fixed assets, memorial journals.

-- One row per accounting month; Periode counts from 1 and is written by the posting run.
CREATE TABLE qoGLPosting (
  Periode          INT           NOT NULL,
  Tgl              DATETIME      NULL DEFAULT NULL,
  IdMUserPrepared  INT           NOT NULL DEFAULT 0,
  TglPrepared      DATETIME      NULL DEFAULT NULL,
  Prepared         TINYINT(1)    NOT NULL DEFAULT 0,
  IdMUserPosted    INT           NOT NULL DEFAULT 0,
  TglPosted        DATETIME      NULL DEFAULT NULL,
  Posted           TINYINT(1)    NOT NULL DEFAULT 0,
  Keterangan       VARCHAR(255)  NOT NULL DEFAULT '',
  PRIMARY KEY (Periode),
  KEY IX_qoGLPosting_Tgl (Tgl)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Which sub-ledgers' closing figures the posting run kept for a period (Nama: the writer).
-- A period posted before a writer existed has no row of it: its readers start earlier.
CREATE TABLE qoGLTutup (
  Periode  INT          NOT NULL,
  Nama     VARCHAR(40)  NOT NULL,
  PRIMARY KEY (Nama, Periode),
  KEY IX_qoGLTutup_Periode (Periode)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- KdLive (BuktiLive for documents) is the code of a live row and NULL for a deleted one (and
-- for the chart's period copies): its unique key keeps a code on one live row at a time.
-- TipePrk holds the type code 1..5 as digits; statements write and compare it as a number.
CREATE TABLE qoGLMJenisPrk (
  IdMJenisPrk    INT           NOT NULL AUTO_INCREMENT,
  KdMJenisPrk    VARCHAR(100)  NOT NULL DEFAULT '',
  NmMJenisPrk    VARCHAR(100)  NOT NULL DEFAULT '',
  TipePrk        VARCHAR(255)  NOT NULL DEFAULT '',
  OrderBy        INT           NOT NULL DEFAULT 0,
  IdMUserCreate  INT           NOT NULL DEFAULT 0,
  TglCreate      DATETIME      NULL DEFAULT NULL,
  IdMUserUpdate  INT           NOT NULL DEFAULT 0,
  TglUpdate      DATETIME      NULL DEFAULT NULL,
  Aktif          TINYINT(1)    NOT NULL DEFAULT 0,
  Hapus          TINYINT(1)    NOT NULL DEFAULT 0,
  Keterangan     VARCHAR(255)  NOT NULL DEFAULT '',
  KdLive         VARCHAR(100)  AS (IF(Hapus = 0, KdMJenisPrk, NULL)) PERSISTENT,
  PRIMARY KEY (IdMJenisPrk),
  UNIQUE KEY UX_qoGLMJenisPrk_KdLive (KdLive),
  KEY IX_qoGLMJenisPrk_Kode (KdMJenisPrk, Hapus),
  KEY IX_qoGLMJenisPrk_Hapus (Hapus)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Periode 0 is the live chart, n the frozen copy of posted period n (same ids). The period copy
-- inserts without a column list, so the column order must not change. IdMPrk is generated only
-- for live inserts; its own key lets InnoDB keep the counter above every copied id.
CREATE TABLE qoGLMPrk (
  Periode        INT           NOT NULL DEFAULT 0,
  IdMPrk         INT           NOT NULL AUTO_INCREMENT,
  KdMPrk         VARCHAR(100)  NOT NULL DEFAULT '',
  NmMPrk         VARCHAR(100)  NOT NULL DEFAULT '',
  IdMJenisPrk    INT           NOT NULL DEFAULT 0,
  IdMUserCreate  INT           NOT NULL DEFAULT 0,
  TglCreate      DATETIME      NULL DEFAULT NULL,
  IdMUserUpdate  INT           NOT NULL DEFAULT 0,
  TglUpdate      DATETIME      NULL DEFAULT NULL,
  Aktif          TINYINT(1)    NOT NULL DEFAULT 0,
  Hapus          TINYINT(1)    NOT NULL DEFAULT 0,
  Keterangan     VARCHAR(255)  NOT NULL DEFAULT '',
  KdLive         VARCHAR(100)  AS (IF(Periode = 0 AND Hapus = 0, KdMPrk, NULL)) PERSISTENT,
  PRIMARY KEY (Periode, IdMPrk),
  UNIQUE KEY UX_qoGLMPrk_KdLive (KdLive),
  KEY IX_qoGLMPrk_IdMPrk (IdMPrk),
  KEY IX_qoGLMPrk_Kode (Periode, KdMPrk, Hapus),
  KEY IX_qoGLMPrk_Jenis (IdMJenisPrk)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Exactly one opening balance per account, created with the account and never deleted.
CREATE TABLE qoGLTSAPrk (
  IdTSAPrk       INT            NOT NULL AUTO_INCREMENT,
  IdMPrk         INT            NOT NULL DEFAULT 0,
  TglTSAPrk      DATETIME       NULL DEFAULT NULL,
  Jml            DECIMAL(19,4)  NOT NULL DEFAULT 0,
  IdMUserCreate  INT            NOT NULL DEFAULT 0,
  TglCreate      DATETIME       NULL DEFAULT NULL,
  IdMUserUpdate  INT            NOT NULL DEFAULT 0,
  TglUpdate      DATETIME       NULL DEFAULT NULL,
  Keterangan     VARCHAR(255)   NOT NULL DEFAULT '',
  PRIMARY KEY (IdTSAPrk),
  UNIQUE KEY UX_qoGLTSAPrk_Prk (IdMPrk),
  KEY IX_qoGLTSAPrk_Tgl (TglTSAPrk)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

CREATE TABLE qoGLMTemplate (
  IdMTemplate    INT           NOT NULL AUTO_INCREMENT,
  KdMTemplate    VARCHAR(100)  NOT NULL DEFAULT '',
  NmMTemplate    VARCHAR(255)  NOT NULL DEFAULT '',
  IdMUserCreate  INT           NOT NULL DEFAULT 0,
  TglCreate      DATETIME      NULL DEFAULT NULL,
  IdMUserUpdate  INT           NOT NULL DEFAULT 0,
  TglUpdate      DATETIME      NULL DEFAULT NULL,
  Aktif          TINYINT(1)    NOT NULL DEFAULT 0,
  Hapus          TINYINT(1)    NOT NULL DEFAULT 0,
  Keterangan     VARCHAR(255)  NOT NULL DEFAULT '',
  KdLive         VARCHAR(100)  AS (IF(Hapus = 0, KdMTemplate, NULL)) PERSISTENT,
  PRIMARY KEY (IdMTemplate),
  UNIQUE KEY UX_qoGLMTemplate_KdLive (KdLive),
  KEY IX_qoGLMTemplate_Kode (KdMTemplate, Hapus),
  KEY IX_qoGLMTemplate_Hapus (Hapus)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- IdMTemplateD is also the order of the lines; a line names one account, the other side is 0.
CREATE TABLE qoGLMTemplateD (
  IdMTemplateD  INT           NOT NULL AUTO_INCREMENT,
  IdMTemplate   INT           NOT NULL DEFAULT 0,
  IdMPrkD       INT           NOT NULL DEFAULT 0,
  IdMPrkK       INT           NOT NULL DEFAULT 0,
  Keterangan    VARCHAR(255)  NOT NULL DEFAULT '',
  PRIMARY KEY (IdMTemplateD),
  KEY IX_qoGLMTemplateD_Header (IdMTemplate),
  KEY IX_qoGLMTemplateD_PrkD (IdMPrkD),
  KEY IX_qoGLMTemplateD_PrkK (IdMPrkK)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- IsDefault marks the base currency (written by the program's seed only).
CREATE TABLE qoGLMCurrency (
  IdMCurrency    INT           NOT NULL AUTO_INCREMENT,
  KdMCurrency    VARCHAR(100)  NOT NULL DEFAULT '',
  NmMCurrency    VARCHAR(255)  NOT NULL DEFAULT '',
  IsDefault      TINYINT(1)    NOT NULL DEFAULT 0,
  IdMUserCreate  INT           NOT NULL DEFAULT 0,
  TglCreate      DATETIME      NULL DEFAULT NULL,
  IdMUserUpdate  INT           NOT NULL DEFAULT 0,
  TglUpdate      DATETIME      NULL DEFAULT NULL,
  Aktif          TINYINT(1)    NOT NULL DEFAULT 0,
  Hapus          TINYINT(1)    NOT NULL DEFAULT 0,
  Keterangan     VARCHAR(255)  NOT NULL DEFAULT '',
  KdLive         VARCHAR(100)  AS (IF(Hapus = 0, KdMCurrency, NULL)) PERSISTENT,
  PRIMARY KEY (IdMCurrency),
  UNIQUE KEY UX_qoGLMCurrency_KdLive (KdLive),
  KEY IX_qoGLMCurrency_Kode (KdMCurrency, Hapus),
  KEY IX_qoGLMCurrency_Hapus (Hapus)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- A rate holds from TglTKurs (a day at 00:00) until the next live rate of the currency.
CREATE TABLE qoGLTKurs (
  IdTKurs             INT            NOT NULL AUTO_INCREMENT,
  IdMCurrency         INT            NOT NULL DEFAULT 0,
  TglTKurs            DATETIME       NULL DEFAULT NULL,
  IdMCurrencyDefault  INT            NOT NULL DEFAULT 0,
  Kurs                DECIMAL(19,6)  NOT NULL DEFAULT 1,
  IdMUserCreate       INT            NOT NULL DEFAULT 0,
  TglCreate           DATETIME       NULL DEFAULT NULL,
  IdMUserUpdate       INT            NOT NULL DEFAULT 0,
  TglUpdate           DATETIME       NULL DEFAULT NULL,
  Hapus               TINYINT(1)     NOT NULL DEFAULT 0,
  Keterangan          VARCHAR(255)   NOT NULL DEFAULT '',
  PRIMARY KEY (IdTKurs),
  KEY IX_qoGLTKurs_Currency (IdMCurrency, Hapus, TglTKurs),
  KEY IX_qoGLTKurs_Default (IdMCurrencyDefault),
  KEY IX_qoGLTKurs_Tgl (TglTKurs)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- PeriodeDepresiasi, AkkDepresiasi and NilaiBuku are advanced by the posting run.
CREATE TABLE qoGLMFixedAsset (
  IdMFixedAsset      INT            NOT NULL AUTO_INCREMENT,
  KdMFixedAsset      VARCHAR(100)   NOT NULL DEFAULT '',
  NmMFixedAsset      VARCHAR(255)   NOT NULL DEFAULT '',
  TglPerolehan       DATETIME       NULL DEFAULT NULL,
  HargaPerolehan     DECIMAL(19,4)  NOT NULL DEFAULT 0,
  UmurEkonomis       INT            NOT NULL DEFAULT 0,
  NilaiDepresiasi    DECIMAL(19,4)  NOT NULL DEFAULT 0,
  PeriodeDepresiasi  INT            NOT NULL DEFAULT 0,
  AkkDepresiasi      DECIMAL(19,4)  NOT NULL DEFAULT 0,
  NilaiBuku          DECIMAL(19,4)  NOT NULL DEFAULT 0,
  IdMPrkBiaya        INT            NOT NULL DEFAULT 0,
  IdMPrkAkumulasi    INT            NOT NULL DEFAULT 0,
  IdMUserCreate      INT            NOT NULL DEFAULT 0,
  TglCreate          DATETIME       NULL DEFAULT NULL,
  IdMUserUpdate      INT            NOT NULL DEFAULT 0,
  TglUpdate          DATETIME       NULL DEFAULT NULL,
  Aktif              TINYINT(1)     NOT NULL DEFAULT 0,
  Hapus              TINYINT(1)     NOT NULL DEFAULT 0,
  Keterangan         VARCHAR(255)   NOT NULL DEFAULT '',
  KdLive         VARCHAR(100)  AS (IF(Hapus = 0, KdMFixedAsset, NULL)) PERSISTENT,
  PRIMARY KEY (IdMFixedAsset),
  UNIQUE KEY UX_qoGLMFixedAsset_KdLive (KdLive),
  KEY IX_qoGLMFixedAsset_Kode (KdMFixedAsset, Hapus),
  KEY IX_qoGLMFixedAsset_Hapus (Hapus),
  KEY IX_qoGLMFixedAsset_PrkBiaya (IdMPrkBiaya),
  KEY IX_qoGLMFixedAsset_PrkAkumulasi (IdMPrkAkumulasi)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Memorial journal header; TglTJurnal keeps its time and decides the posting period.
CREATE TABLE qoGLTJurnal (
  IdTJurnal      INT            NOT NULL AUTO_INCREMENT,
  BuktiTJurnal   VARCHAR(255)   NOT NULL DEFAULT '',
  TglTJurnal     DATETIME       NULL DEFAULT NULL,
  Total          DECIMAL(19,4)  NOT NULL DEFAULT 0,
  IdMCurrency    INT            NOT NULL DEFAULT 0,
  Kurs           DECIMAL(19,6)  NOT NULL DEFAULT 1,
  IdMUserCreate  INT            NOT NULL DEFAULT 0,
  TglCreate      DATETIME       NULL DEFAULT NULL,
  IdMUserUpdate  INT            NOT NULL DEFAULT 0,
  TglUpdate      DATETIME       NULL DEFAULT NULL,
  CountEdit      INT            NOT NULL DEFAULT 0,
  CountPrint     INT            NOT NULL DEFAULT 0,
  Void           TINYINT(1)     NOT NULL DEFAULT 0,
  Hapus          TINYINT(1)     NOT NULL DEFAULT 0,
  Keterangan     VARCHAR(255)   NOT NULL DEFAULT '',
  BuktiLive      VARCHAR(255)  AS (IF(Hapus = 0, BuktiTJurnal, NULL)) PERSISTENT,
  PRIMARY KEY (IdTJurnal),
  UNIQUE KEY UX_qoGLTJurnal_BuktiLive (BuktiLive),
  KEY IX_qoGLTJurnal_Bukti (BuktiTJurnal),
  KEY IX_qoGLTJurnal_Tgl (TglTJurnal),
  KEY IX_qoGLTJurnal_Currency (IdMCurrency),
  KEY IX_qoGLTJurnal_Hapus (Hapus)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Journal lines: a debit line uses IdMPrkD/JmlD, a credit line IdMPrkK/JmlK; the other side is 0.
CREATE TABLE qoGLTJurnalD (
  IdTJurnalD  INT            NOT NULL AUTO_INCREMENT,
  IdTJurnal   INT            NOT NULL DEFAULT 0,
  IdMPrkD     INT            NOT NULL DEFAULT 0,
  IdMPrkK     INT            NOT NULL DEFAULT 0,
  JmlD        DECIMAL(19,4)  NOT NULL DEFAULT 0,
  JmlK        DECIMAL(19,4)  NOT NULL DEFAULT 0,
  Keterangan  VARCHAR(255)   NOT NULL DEFAULT '',
  PRIMARY KEY (IdTJurnalD),
  KEY IX_qoGLTJurnalD_Header (IdTJurnal),
  KEY IX_qoGLTJurnalD_PrkD (IdMPrkD),
  KEY IX_qoGLTJurnalD_PrkK (IdMPrkK)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;
