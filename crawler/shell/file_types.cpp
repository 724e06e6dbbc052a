/*
 * Constant table of the file types, where entry i has number i + 1. Extensions are lower case,
 * separated by commas, without dots; the last entry has neither extensions nor a hint.
 */
#include "crawler/shell/file_types.h"

namespace zarn {

const std::array<FileTypeInfo, kFileTypeCount> kFileTypes = {{
    {1, "写真", "jpg,jpeg,bmp", true, "写真系の画像ファイルを収集します"},
    {2, "イラスト", "gif,png,swf", false, "イラスト系の画像[フラッシュ含む]ファイル収集します"},
    {3, "曲", "midi,mid,mld", true, "曲データ[着メロ等]を収集します"},
    {4, "録音", "au,mp2,mp3,wav,wma", false, "録音データ[歌など]を収集します"},
    {5, "動画", "wmv,asf,avi,mov,mpeg,mpg,qt,ram,rm", true, "動画を収集します"},
    {6, "文章", "lst,txt,dat,csv,pdf,doc,ppt,xls", false,
     "ビジネス文書から論文、機密文書？　まであらゆる文書を収集します"},
    {7, "書庫", "bz2,cab,exe,gz,lzh,rar,tgz,zip", false, "圧縮ファイルを収集します"},
    {8, "その他", "", false, ""},
}};

}  // namespace zarn
