#pragma once

#include <QString>

// A chat page for tests, as a data URL: it offers the five functions the
// client calls and keeps each call in window.calls. The load URL's own query
// lands in a comment.
inline QString chatTestPageUrl()
{
    return QStringLiteral(
        "data:text/html;charset=utf-8,<script>window.calls=[];function zkR(t){calls.push(t);return 'ok'}"
        "window.closeWs=function(){return zkR('closeWs')};"
        "window.isHold=function(h){return zkR('isHold '+h)};"
        "window.isHost=function(h){return zkR('isHost '+h)};"
        "window.imFileDownloadProgress=function(i,p){return zkR('progress '+JSON.stringify(i)+' '+p)};"
        "window.imFileDownloadStatus=function(i,s){return zkR('status '+JSON.stringify(i)+' '+s)};"
        "</script><!--");
}
