package org.bayline.game;

import android.util.Log;
import android.widget.Toast;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's, with the libraries it loads and the publisher service's requests.
 *
 * The game calls one public method {@code void NAME(String)} per request, on SDL's thread
 * (docs/android.md lists them). This build carries no advertising network: the methods keep the
 * game going on their own (no video to watch, the game's own quit confirmation). A publisher's
 * integration replaces their bodies and answers through {@link PublisherReceiver}.
 */
public class BaylineActivity extends SDLActivity {
    private static final String TAG = "Bayline";

    @Override
    protected String[] getLibraries() {
        // In the order they need each other; libmain.so is the game.
        return new String[] {"c++_shared", "SDL2", "SDL2_ttf", "openal", "main"};
    }

    /** A placement of the service's own banner or panel opens or closes; none here. */
    public void ADShowNative(String placement) {
        Log.i(TAG, "ADShowNative " + placement);
    }

    /** A level was won ("103") or lost ("104"). */
    public void TestADShowNative(String placement) {
        Log.i(TAG, "TestADShowNative " + placement);
    }

    /** The player paused a level. */
    public void TestADInterstitial(String unused) {
        Log.i(TAG, "TestADInterstitial");
    }

    /** A rewarded video for `key`: none can play here, so the game hears that it failed. */
    public void TestADShowVideo(String key) {
        Log.i(TAG, "TestADShowVideo " + key + ": no video service in this build");
        PublisherReceiver.callFail(key);
    }

    /** A text for the player, already in their language. */
    public void ADShowAlert(final String text) {
        runOnUiThread(new Runnable() {
            @Override
            public void run() {
                Toast.makeText(BaylineActivity.this, text, Toast.LENGTH_LONG).show();
            }
        });
    }

    /** The quit button: the game shows its own confirmation. */
    public void onChannelInfo(String unused) {
        PublisherReceiver.callChannel("{\"showExit\": true}");
    }

    /** The player confirmed quitting: ending the activity ends SDL's loop and the game. */
    public void ADShowQuit(String unused) {
        runOnUiThread(new Runnable() {
            @Override
            public void run() {
                finish();
            }
        });
    }

    public void onLogout(String unused) {
        Log.i(TAG, "onLogout");
    }

    public void showIconNavtive(String placement) {
        Log.i(TAG, "showIconNavtive " + placement);
    }

    /** The game's receiver is listening (once a run). */
    public void onReady(String unused) {
        Log.i(TAG, "onReady");
    }
}
